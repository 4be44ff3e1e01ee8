#include "save/save.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/fake/fault_files.h"
#include "platform/fake/memory_files.h"

namespace crew {
namespace {

struct KeptFileTest : ::testing::Test {
  KeptFile read(const char* name) {
    auto kept = read_kept_file(files, name);
    EXPECT_TRUE(kept.ok());
    return kept.ok() ? *kept : KeptFile{};
  }
  MemoryFiles memory;
  FaultFiles files{memory};
};

TEST_F(KeptFileTest, ASaveKeepsTheOldFileAsBakAndTheNextSaveChecksAgainstTheNewOne) {
  memory.put("FORCE.INF", "old");
  KeptFile kept = read("force.inf");
  EXPECT_EQ(kept.bytes, "old");
  SaveResult r = save_kept_file(files, kept, "new");
  EXPECT_TRUE(r.saved());
  EXPECT_EQ(r.message, "Saved FORCE.INF (the old one is FORCE.BAK)");
  EXPECT_EQ(*memory.get("FORCE.INF"), "new");
  EXPECT_EQ(*memory.get("FORCE.BAK"), "old");
  EXPECT_EQ(kept.bytes, "new");
  EXPECT_TRUE(save_kept_file(files, kept, "newer").saved());
  EXPECT_EQ(*memory.get("FORCE.INF"), "newer");
  EXPECT_EQ(*memory.get("FORCE.BAK"), "new");
}

TEST_F(KeptFileTest, AFileThatWasNotThereIsMadeWithoutABackup) {
  KeptFile kept = read("FORCE.INF");
  EXPECT_EQ(kept.bytes, std::nullopt);
  SaveResult r = save_kept_file(files, kept, "new");
  EXPECT_TRUE(r.saved());
  EXPECT_EQ(r.message, "Saved FORCE.INF");
  EXPECT_EQ(memory.get("FORCE.BAK"), nullptr);
  EXPECT_EQ(*memory.get("FORCE.INF"), "new");
}

TEST_F(KeptFileTest, AFileChangedUnderneathIsNeverOverwritten) {
  static const struct {
    const char* what;
    const char* now;  // nullptr: removed
  } cases[] = {
      {"other bytes", "other"},
      {"the same bytes written again", "old"},
      {"removed", nullptr},
  };
  for (const auto& c : cases) {
    MemoryFiles m;
    FaultFiles f(m);
    m.put("FORCE.INF", "old");
    KeptFile kept = *read_kept_file(f, "FORCE.INF");
    if (c.now) {
      m.put("FORCE.INF", c.now);
    } else {
      m.remove("FORCE.INF");
    }
    SaveResult r = save_kept_file(f, kept, "mine");
    EXPECT_EQ(r.outcome, SaveOutcome::kChanged) << c.what;
    EXPECT_EQ(r.message,
              "FORCE.INF was changed by another program since it was read: nothing was saved")
        << c.what;
    EXPECT_EQ(m.get("FORCE.BAK"), nullptr) << c.what;
    EXPECT_EQ(f.count(FileOp::kWrite), 0) << c.what;
  }
  // A file made by another program where there was none.
  KeptFile none = read("NEW.INF");
  memory.put("NEW.INF", "theirs");
  EXPECT_EQ(save_kept_file(files, none, "mine").outcome, SaveOutcome::kChanged);
  EXPECT_EQ(*memory.get("NEW.INF"), "theirs");
}

TEST_F(KeptFileTest, ALockHeldByAnotherProgramRefusesTheSave) {
  memory.put("FORCE.INF", "old");
  KeptFile kept = read("FORCE.INF");
  {
    auto other = memory.try_lock_folder("DEFAULT.INF");
    ASSERT_TRUE(other.ok());
    SaveResult r = save_kept_file(files, kept, "new");
    EXPECT_EQ(r.outcome, SaveOutcome::kLocked);
    EXPECT_EQ(r.message, "Another program is saving in this folder: nothing was saved, try again");
    EXPECT_EQ(*memory.get("FORCE.INF"), "old");
  }
  EXPECT_TRUE(save_kept_file(files, kept, "new").saved()) << "the lock was given back";
  EXPECT_TRUE(memory.try_lock_folder("FORCE.INF").ok()) << "and the save gave its own back";
}

TEST_F(KeptFileTest, AFailedSaveLeavesTheOldFileWholeAndSaysWhy) {
  static const struct {
    FileOp op;
    int nth;
    int errnum;
    const char* message;
    const char* backup;  // FORCE.BAK afterwards, nullptr for none
  } cases[] = {
      {FileOp::kLock, 1, EACCES,
       "The folder cannot be locked (Permission denied): nothing was saved", nullptr},
      {FileOp::kRead, 1, EIO, "FORCE.INF cannot be read (Device I/O error): nothing was saved",
       nullptr},
      {FileOp::kWrite, 1, ENOSPC, "FORCE.BAK cannot be written (Disk full): nothing was saved",
       nullptr},
      {FileOp::kWrite, 2, ENOSPC, "FORCE.INF cannot be written (Disk full): the old file is whole",
       "old"},
      {FileOp::kCommit, 2, EIO,
       "FORCE.INF cannot be written (Device I/O error): the old file is whole", "old"},
  };
  for (const auto& c : cases) {
    MemoryFiles m;
    FaultFiles f(m);
    m.put("FORCE.INF", "old");
    KeptFile kept = *read_kept_file(f, "FORCE.INF");
    f.fail_nth(c.op, c.nth, c.errnum);
    SaveResult r = save_kept_file(f, kept, "new");
    EXPECT_EQ(r.outcome, SaveOutcome::kFailed) << c.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(*m.get("FORCE.INF"), "old") << c.message;
    EXPECT_EQ(kept.bytes, "old") << c.message;
    if (c.backup) {
      EXPECT_EQ(*m.get("FORCE.BAK"), c.backup) << c.message;
    } else {
      EXPECT_EQ(m.get("FORCE.BAK"), nullptr) << c.message;
    }
  }
}

}  // namespace
}  // namespace crew
