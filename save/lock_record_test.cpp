/*
 * Checks which lock takings leave an entry in the history and what it says, and that a failed
 * record does not cost the lock. Lock files are written by hand as another program's, then taken
 * through FaultFiles, which passes work to the files in memory unless a test makes an operation
 * fail. The logs are read from memory directly, past any such fault.
 */
#include "save/lock_record.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "history/history.h"
#include "platform/fake/fault_files.h"
#include "platform/fake/memory_files.h"
#include "platform/posix/process_facts.h"

namespace crew {
namespace {

struct LockRecordTest : ::testing::Test {
  LockRecordTest() {
    // The host OFFICE-1 makes locks naming it local ones; those naming OFFICE-2 belong to another
    // host.
    set_author({"jdoe", "Jane Doe", "OFFICE-1", "SCHEDULE", "1.0"});
    memory.put("FORCE.INF", "\"gg\"\r\n");
    memory.put("EMPLFILE.INF", std::string(128, ' '));
  }
  // A lock of EMPLFILE.INF as another holder's program wrote it.
  LockHolder lock_of(const std::string& host, std::int64_t pid) {
    memory.put("EMPLFILE.LCK", "{\"login\":\"rroe\",\"name\":\"Rick Roe\",\"host\":\"" + host +
                                   "\",\"pid\":" + std::to_string(pid) +
                                   ",\"started\":5,\"program\":\"SCHEDULE\",\"version\":"
                                   "\"1.0\",\"doing\":\"edited\",\"since\":1000}\n");
    return **lock_holder(memory, "EMPLFILE.INF");
  }
  std::vector<HistoryEntry> entries() { return History(memory, "FORCE.INF").read()->entries; }
  // Must stay declared before `files`, which is built on it: members are initialised in the order
  // of their declaration.
  MemoryFiles memory;
  FaultFiles files{memory};
};

TEST_F(LockRecordTest, ALockTakenFromAnotherHolderIsAnEntryOfItsOwn) {
  static const struct {
    const char* what;
    const char* host;
    bool asked;  // taken over as the user chose
    std::string_view cause;
  } cases[] = {
      {"a gone process of this host", "OFFICE-1", false, kStaleLockCause},
      {"another host's quiet lock", "OFFICE-2", true, kLockTakenOverCause},
  };
  for (const auto& c : cases) {
    // Without the log the next case starts a new history, so the counts and the entry number 3
    // hold for both cases.
    memory.remove("HISTORY\\LOG.JSONL");
    // The process number is far above those a system hands out, so on this host the holder counts
    // as gone.
    const LockHolder holder = lock_of(c.host, 999999999);
    RecordedLock r = c.asked ? take_over_recorded(files, "EMPLFILE.INF", "edited", holder)
                             : take_lock_recorded(files, "EMPLFILE.INF", "edited");
    ASSERT_TRUE(r.lock.held) << c.what;
    EXPECT_FALSE(r.not_recorded) << c.what;
    const std::vector<HistoryEntry> e = entries();
    // The history begins with the files as they are: its first state stays
    // whole.
    ASSERT_EQ(e.size(), 3u) << c.what;
    EXPECT_EQ(e[0].cause, "first state");
    EXPECT_EQ(e[0].file, "EMPLFILE.INF");
    EXPECT_EQ(e[1].cause, "first state");
    EXPECT_EQ(r.entry, 3) << c.what;
    EXPECT_EQ(e[2].cause, c.cause) << c.what;
    EXPECT_EQ(e[2].file, "") << "it changes no data file, so no state of one";
    EXPECT_EQ(entry_file(e[2]), "EMPLFILE.INF");
    EXPECT_EQ(e[2].facts.at("lock"), "EMPLFILE.LCK");
    EXPECT_EQ(e[2].facts.at("login"), "rroe");
    EXPECT_EQ(e[2].facts.at("host"), c.host);
    // rfind with position 0 tests only the beginning of the text. The time after "since" is left
    // out of the comparison.
    EXPECT_EQ(e[2].facts.at("held by").rfind("EMPLFILE.INF is being edited by Rick Roe (rroe) on " +
                                                 std::string(c.host) + " since ",
                                             0),
              0u)
        << e[2].facts.at("held by");
    // The entry's author is the one who took the lock; the earlier holder appears only in the
    // facts.
    EXPECT_EQ(e[2].author.login, "jdoe");
    // Holds because the entry names its file among the facts and not in `file`.
    EXPECT_EQ(History(memory, "FORCE.INF").last_state("EMPLFILE.INF").value(), e[0].new_hash)
        << "the file's last state is still its own";
  }
}

TEST_F(LockRecordTest, ALockOfAnotherHostIsNeitherTakenNorRecordedUnasked) {
  lock_of("OFFICE-2", 4242);
  RecordedLock r = take_lock_recorded(files, "EMPLFILE.INF", "edited");
  EXPECT_FALSE(r.lock.held);
  ASSERT_TRUE(r.lock.holder);
  EXPECT_EQ(r.lock.holder->author.login, "rroe");
  // 0 means that no entry was made, and the missing log shows that not even a first state was
  // written.
  EXPECT_EQ(r.entry, 0);
  EXPECT_EQ(memory.get("HISTORY\\LOG.JSONL"), nullptr);
}

TEST_F(LockRecordTest, AHistoryThatCannotBeWrittenLeavesTheLockTakenAndSaysSo) {
  lock_of("OFFICE-1", 999999999);
  // The fault strikes only operations on the log, so the lock file itself can still be written.
  files.fail_on(FileOp::kOther, "LOG.JSONL", ENOSPC);
  RecordedLock r = take_lock_recorded(files, "EMPLFILE.INF", "edited");
  EXPECT_TRUE(r.lock.held);
  ASSERT_TRUE(r.not_recorded);
  EXPECT_EQ(r.not_recorded->error, "Disk full");
}

TEST(LockQuiet, ALockMayBeTakenOverOnceItHasBeenQuietForTheSetTime) {
  LockHolder h;
  h.touched = 100000;
  EXPECT_FALSE(lock_is_quiet(h, 100000));
  // One second short of the limit is still too early; the limit itself is enough.
  EXPECT_FALSE(lock_is_quiet(h, 100000 + kQuietSeconds - 1));
  EXPECT_TRUE(lock_is_quiet(h, 100000 + kQuietSeconds));
}

}  // namespace
}  // namespace crew
