// The lock of the data file an editor has open: another's named, with the
// choices to wait, to look without editing and to take a quiet lock over;
// a stale one of this host taken over; each taking over recorded; the
// status block saying who holds what.
#include "schedule/edit_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "history/history.h"
#include "platform/posix/process_facts.h"
#include "schedule/schedule_test_rig.h"
#include "shell/routines.h"

namespace crew {
namespace {

// The sample workplace on disk, and SCHEDULE on it.
struct LockedWorkplace {
  LockedWorkplace() {
    EXPECT_TRUE(sample::write_sample(rig.fake.files).written);
    emplfile = *dir.read("EMPLFILE.INF");
  }
  // A lock file of another program, as that program wrote it, last touched
  // `quiet` seconds ago; held since 12 minutes ago.
  void lock_of(const std::string& file, const std::string& host, std::int64_t pid,
               std::int64_t quiet) {
    const std::int64_t since = seconds_now() - 12 * 60;
    const std::string lock = file.substr(0, file.find('.')) + ".LCK";
    dir.write(lock, "{\"login\":\"rroe\",\"name\":\"Rick Roe\",\"host\":\"" + host +
                        "\",\"pid\":" + std::to_string(pid) +
                        ",\"started\":5,\"program\":\"SCHEDULE\",\"version\":\"1.0\","
                        "\"doing\":\"edited\",\"since\":" +
                        std::to_string(since) + "}\n");
    const timespec when[2] = {{seconds_now() - quiet, 0}, {seconds_now() - quiet, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir.path() + "/" + lock).c_str(), when, 0), 0);
  }
  std::vector<HistoryEntry> entries() {
    auto r = History(rig.fake.files, "EMPLFILE.INF").read();
    return r ? r->entries : std::vector<HistoryEntry>{};
  }
  std::string text(int row) const { return rig.text(row); }
  std::string text(std::size_t key, int row) const { return rig.text(key, row); }

  TempDir dir;
  ScheduleRig rig{dir.path()};
  std::string emplfile;
};

struct EditLockTest : LockedWorkplace, ::testing::Test {};

TEST_F(EditLockTest, AnotherHostsLockIsNamedAndTheEditorOpensToLookAtOnly) {
  lock_of("EMPLFILE.INF", "OFFICE-2", 4242, 0);
  const std::string lock = *dir.read("EMPLFILE.LCK");
  // e: the lock screen; t: refused while the lock shows signs of life; l:
  // the browser to look at; a, r, s and a typed character in a form refused.
  rig.keys().type("et").type("la").type("r\rx\x1bs");
  rig.run();
  // The screen after key k is the one SCHEDULE waited on for key k + 1.
  EXPECT_TRUE(text(1, 2).find("* EMPLFILE.INF IS IN USE *") != std::string::npos) << text(1, 2);
  const std::string holder = text(1, 5) + " " + text(1, 6);
  EXPECT_TRUE(
      holder.starts_with("EMPLFILE.INF is being edited by Rick Roe (rroe) on OFFICE-2 "
                         "since "))
      << holder;
  EXPECT_TRUE(holder.ends_with(" (12 minutes)")) << holder;
  EXPECT_EQ(text(1, 25), "w wait  l look without editing  t take over  Esc back");
  EXPECT_EQ(text(2, 24),
            "Not taken over: a sign of life 0 minutes ago; it may be once quiet 10 minutes");
  const std::string why = "Look only: EMPLFILE.INF is held by Rick Roe (rroe) on OFFICE-2";
  EXPECT_EQ(text(3, 24), why) << "the browser says it at once";
  EXPECT_EQ(text(4, 24), why) << "a refused";
  EXPECT_EQ(text(4, 23).substr(0, 12), "80 employees") << "nothing added";
  EXPECT_EQ(text(5, 24), why) << "r refused";
  EXPECT_EQ(text(5, 23).substr(0, 12), "80 employees") << "nothing removed";
  EXPECT_TRUE(text(6, 2).find("* EMPLOYEE RECORD ") != std::string::npos) << "Enter opens the form";
  EXPECT_EQ(text(7, 24), why) << "the form says it";
  EXPECT_EQ(text(24), why) << "s refused";
  EXPECT_EQ(*dir.read("EMPLFILE.INF"), emplfile);
  EXPECT_FALSE(dir.read("EMPLFILE.BAK"));
  EXPECT_EQ(*dir.read("EMPLFILE.LCK"), lock) << "the other's lock untouched";
}

// Every editor takes its file's lock: opened to look while another holds
// it, its save is refused with the line that says why.
TEST(EditLocks, EveryEditorLooksOnlyWhileAnotherHoldsItsFile) {
  static const struct {
    char key;
    const char* file;
  } cases[] = {{'e', "EMPLFILE.INF"},
               {'j', "JOBLIST.INF"},
               {'t', "TASK.INF"},
               {'w', "FORCE.INF"},
               {'d', "DEFAULT.INF"}};
  for (const auto& c : cases) {
    LockedWorkplace t;
    t.lock_of(c.file, "OFFICE-2", 4242, 0);
    const std::string before = *t.dir.read(c.file);
    t.rig.keys().type(std::string(1, c.key) + "ls");
    t.rig.run();
    EXPECT_EQ(t.text(24),
              "Look only: " + std::string(c.file) + " is held by Rick Roe (rroe) on OFFICE-2")
        << c.file;
    EXPECT_EQ(*t.dir.read(c.file), before) << c.file;
  }
}

TEST_F(EditLockTest, AQuietLockIsTakenOverOnceYesIsTypedAndThatIsRecorded) {
  lock_of("EMPLFILE.INF", "OFFICE-2", 4242, kQuietSeconds + 60);
  std::string held;
  rig.hooked.on_key = [&](const KeyEvent& k) {
    if (k.kind == KeyEvent::Kind::kNoCode) held = dir.read("EMPLFILE.LCK").value_or("");
  };
  rig.keys().type("et").type("no\r").type("t").type("YES\r").key(KeyEvent::kDown);
  rig.run();
  EXPECT_EQ(text(1, 12),
            "t  takes the lock over once you type yes: no sign of life for 11 minutes.");
  EXPECT_EQ(text(3, 15),
            "Type yes and Enter to take over the lock of Rick Roe (rroe) on OFFICE-2:");
  EXPECT_EQ(text(5, 24), "Not taken over: type yes to take the lock over");
  // The editor opens, its lock ours; the taking over is an entry of its own.
  EXPECT_TRUE(text(2).find("* EMPLOYEES *") != std::string::npos) << text(2);
  const std::vector<HistoryEntry> e = entries();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back().cause, "lock taken over");
  EXPECT_EQ(e.back().facts.at("file"), "EMPLFILE.INF");
  EXPECT_EQ(e.back().facts.at("login"), "rroe");
  EXPECT_EQ(e.back().facts.at("host"), "OFFICE-2");
  EXPECT_EQ(text(10, 24), "Took over the lock of rroe on OFFICE-2 (history entry " +
                              std::to_string(e.back().seq) + ")");
  EXPECT_NE(held.find("\"pid\":" + std::to_string(this_process_id())), std::string::npos) << held;
}

TEST_F(EditLockTest, WaitingTakesTheLockOnceItIsGivenBack) {
  lock_of("JOBLIST.INF", "OFFICE-2", 4242, 0);
  std::string held;
  int waits = 0;
  rig.hooked.on_key = [&](const KeyEvent& k) {
    if (k.code == 'w' && ++waits == 2) std::remove((dir.path() + "/JOBLIST.LCK").c_str());
    if (k.kind == KeyEvent::Kind::kNoCode) held = dir.read("JOBLIST.LCK").value_or("");
  };
  rig.keys().type("jww").key(KeyEvent::kDown);
  rig.run();
  EXPECT_EQ(text(2, 24), "Still in use: Rick Roe (rroe) on OFFICE-2 holds the lock");
  EXPECT_TRUE(text(2).find("* JOBS *") != std::string::npos) << text(2);
  EXPECT_NE(held.find("\"doing\":\"edited\""), std::string::npos) << held;
}

TEST_F(EditLockTest, AStaleLockOfThisHostIsTakenOverAndRecordedAndOursIsGivenBack) {
  lock_of("FORCE.INF", this_author().host, 999999999, 0);
  std::string held;
  rig.hooked.on_key = [&](const KeyEvent& k) {
    if (k.code == 27) held = dir.read("FORCE.LCK").value_or("");
  };
  rig.keys().type("w\x1b");
  rig.run();
  EXPECT_TRUE(text(1, 2).find("* WORK FORCE *") != std::string::npos) << "no lock screen";
  const std::vector<HistoryEntry> e = entries();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back().cause, "stale lock taken over");
  EXPECT_EQ(e.back().facts.at("lock"), "FORCE.LCK");
  EXPECT_EQ(text(1, 24), "Took over the lock an ended program of rroe on " + this_author().host +
                             " left (history entry " + std::to_string(e.back().seq) + ")");
  // While the editor is open the lock file says who edits; it is gone after.
  EXPECT_NE(held.find("\"pid\":" + std::to_string(this_process_id())), std::string::npos) << held;
  EXPECT_FALSE(dir.read("FORCE.LCK"));
}

// A lock file that does not say who holds it is held by an unknown holder:
// said so, and taken over only as a quiet lock is.
TEST_F(EditLockTest, ALockFileOfUnknownFormIsHeldByAnUnknownHolder) {
  dir.write("TASK.LCK", "not a lock\n");
  rig.keys().type("t");
  rig.run();
  const std::size_t held = rig.key_showing(2, "* TASK.INF IS IN USE *");
  EXPECT_EQ(text(held, 5), "TASK.INF is locked by a holder its lock file TASK.LCK does not name");
  std::string block;
  for (int r = 17; r <= 23; ++r) block += text(0, r) + "\n";
  EXPECT_NE(block.find("TASK.INF is locked by a holder its lock file TASK.LCK does not name"),
            std::string::npos)
      << block;
}

// The menu was drawn before another program saved the job list; the editor
// opened afterwards starts from the file as it is under its lock, so that
// its save keeps the other's change.
TEST_F(EditLockTest, AnEditorStartsFromTheFileAsItIsWhenItOpens) {
  std::string jobs = *dir.read("JOBLIST.INF");
  jobs.replace(jobs.find("Union steward"), 13, "Union rep");
  bool written = false;
  rig.hooked.on_key = [&](const KeyEvent& k) {
    if (k.code == 'j' && !written) dir.write("JOBLIST.INF", jobs);
    written = true;
  };
  rig.keys().type("ja").type("Z\tNew job\t9.00\x1bs");
  rig.run();
  EXPECT_EQ(text(24), "Saved JOBLIST.INF (the old one is JOBLIST.BAK)");
  const std::string saved = dir.read("JOBLIST.INF").value_or("");
  EXPECT_NE(saved.find("\"Union rep\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("21,\"Z\""), std::string::npos) << saved;
}

TEST_F(EditLockTest, TheStatusBlockSaysWhoHoldsWhatAndThatTheHistoryIsDamaged) {
  lock_of("TASK.INF", "OFFICE-2", 4242, 0);
  // Entry 2 of the sample's history edited by hand.
  std::string log = *dir.read("HISTORY/LOG.JSONL");
  const std::size_t second = log.find('\n') + 1;
  log.replace(log.find("\"cause\":\"", second) + 9, 1, "X");
  dir.write("HISTORY/LOG.JSONL", log);
  rig.run();
  std::string block;
  for (int r = 17; r <= 23; ++r) block += text(r) + "\n";
  EXPECT_NE(block.find("TASK.INF is being edited by Rick Roe (rroe) on OFFICE-2 since "),
            std::string::npos)
      << block;
  EXPECT_NE(block.find("The history is damaged at line 2 (entry 2): its hash is not its "
                       "content's"),
            std::string::npos)
      << block;
}

}  // namespace
}  // namespace crew
