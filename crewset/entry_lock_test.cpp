// The work-force entry holds FORCE.INF's lock: another's named, with the
// choices to wait, to enter for the runs only and to take a quiet lock over;
// a stale one of this host taken over; each taking over recorded.
#include "crewset/entry_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "crewset/crewset_test_rig.h"
#include "history/history.h"
#include "platform/posix/process_facts.h"

namespace crew {
namespace {

// The title boxed after the main menu's first.
std::string after_menu(const std::vector<std::string>& titles) {
  for (std::size_t i = 0; i + 1 < titles.size(); ++i) {
    if (titles[i] == "MAIN SCHEDULING MENU") return titles[i + 1];
  }
  return "<none>";
}

std::string row(const Screen& s, int r) {
  std::string t = s.row_text(r);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

WorkplaceFiles workplace() {
  WorkplaceFiles w;
  w.jobs = {{"Supervisor", "38.50"},
            {"Union steward", "24.75"},
            {"Trainer", "27.40"},
            {"Forklift operator", "14.85"}};
  w.staffingcodes = {"02041"};
  w.workforce = {1};
  w.employees = {{"ADAMS", "3", "", "", {4}}};
  return w;
}

struct EntryLockTest : ::testing::Test {
  // FORCE.LCK as another program wrote it, last touched `quiet` seconds ago.
  void lock_of(const std::string& host, std::int64_t pid, std::int64_t quiet) {
    rig.dir.write("FORCE.LCK", "{\"login\":\"rroe\",\"name\":\"Rick Roe\",\"host\":\"" + host +
                                   "\",\"pid\":" + std::to_string(pid) +
                                   ",\"started\":5,\"program\":\"SCHEDULE\",\"version\":\"1.0\","
                                   "\"doing\":\"edited\",\"since\":" +
                                   std::to_string(seconds_now() - 60) + "}\n");
    const timespec when[2] = {{seconds_now() - quiet, 0}, {seconds_now() - quiet, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (rig.dir.path() + "/FORCE.LCK").c_str(), when, 0), 0);
  }
  std::vector<HistoryEntry> entries() {
    auto r = History(rig.files, "FORCE.INF").read();
    return r ? r->entries : std::vector<HistoryEntry>{};
  }
  const WorkplaceFiles w = workplace();
  CrewsetRig rig{w};
};

TEST_F(EntryLockTest, AnotherHostsLockIsNamedAndTheEntryServesTheRunsOnly) {
  lock_of("OFFICE-2", 4242, 0);
  // f: the lock screen; t refused while the lock shows signs of life; e:
  // the entry, of task 1 twice; a key after the message; q.
  rig.run("fte1\r1\r\r q");
  const Screen& held = rig.before_key(1);
  EXPECT_EQ(after_menu(rig.renderer.titles), "FORCE.INF IS IN USE");
  EXPECT_TRUE((row(held, 5) + " " + row(held, 6))
                  .starts_with("FORCE.INF is being edited by Rick Roe (rroe) on OFFICE-2 since "))
      << row(held, 5);
  EXPECT_EQ(row(held, 11), std::string(23, ' ') + "Wait, and try for the lock again");
  EXPECT_EQ(row(rig.before_key(2), 20), "Not taken over: it showed a sign of life 0 minutes ago");
  const Screen& refused = rig.before_key(8);
  EXPECT_EQ(row(refused, 7), "Not saved: FORCE.INF is held by Rick Roe (rroe) on OFFICE-2");
  EXPECT_EQ(row(refused, 8), "The work force you entered is used for the runs until CREWSET ends.");
  EXPECT_EQ(rig.dir.read("FORCE.INF"), w.force_file());
  EXPECT_TRUE(rig.dir.read("FORCE.LCK")) << "the other's lock stays";
}

TEST_F(EntryLockTest, AQuietLockIsTakenOverAfterYesAndTheEntrySaves) {
  lock_of("OFFICE-2", 4242, kQuietSeconds + 60);
  rig.run("ftyes\r1\r1\r\rq");
  EXPECT_EQ(rig.dir.read("FORCE.INF"), std::string("\"ee\"\r\n"));
  const std::vector<HistoryEntry> e = entries();
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e[e.size() - 2].cause, "lock taken over");
  EXPECT_EQ(e.back().cause, "work force entered in CREWSET");
  EXPECT_EQ(row(rig.before_key(6), 7), "Took over the lock of rroe on OFFICE-2 (history entry " +
                                           std::to_string(e[e.size() - 2].seq) + ")");
  EXPECT_FALSE(rig.dir.read("FORCE.LCK")) << "given back after the entry";
}

TEST_F(EntryLockTest, AStaleLockOfThisHostIsTakenOverAtOnce) {
  lock_of(this_author().host, 999999999, 0);
  rig.run("f1\r\rq");
  EXPECT_EQ(rig.dir.read("FORCE.INF"), std::string("\"e\"\r\n"));
  const std::vector<HistoryEntry> e = entries();
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e[e.size() - 2].cause, "stale lock taken over");
  EXPECT_EQ(after_menu(rig.renderer.titles), "MAIN SCHEDULING MENU") << "no lock screen";
}

}  // namespace
}  // namespace crew
