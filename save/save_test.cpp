#include "save/save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "history/history.h"
#include "history/sha256.h"
#include "platform/fake/fakes.h"
#include "platform/fake/fault_files.h"
#include "platform/fake/fault_sweep.h"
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
  SaveResult r = save_kept_file(files, kept, "new", "a test");
  EXPECT_TRUE(r.saved());
  EXPECT_EQ(r.message, "Saved FORCE.INF (the old one is FORCE.BAK)");
  EXPECT_EQ(*memory.get("FORCE.INF"), "new");
  EXPECT_EQ(*memory.get("FORCE.BAK"), "old");
  EXPECT_EQ(kept.bytes, "new");
  EXPECT_TRUE(save_kept_file(files, kept, "newer", "a test").saved());
  EXPECT_EQ(*memory.get("FORCE.INF"), "newer");
  EXPECT_EQ(*memory.get("FORCE.BAK"), "new");
}

TEST_F(KeptFileTest, AFileThatWasNotThereIsMadeWithoutABackup) {
  KeptFile kept = read("FORCE.INF");
  EXPECT_EQ(kept.bytes, std::nullopt);
  SaveResult r = save_kept_file(files, kept, "new", "a test");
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
      {"other bytes", "other bytes"},
      {"the same bytes written again", "old"},
      {"other bytes of the same length within one tick of the clock", "odd"},
      {"removed", nullptr},
  };
  for (const auto& c : cases) {
    MemoryFiles m;
    FaultFiles f(m);
    m.put("FORCE.INF", "old");
    KeptFile kept = *read_kept_file(f, "FORCE.INF");
    if (c.now && std::string_view(c.now).size() == 3 && std::string_view(c.now) != "old") {
      m.put_keeping_stamp("FORCE.INF", c.now);  // the stamp cannot tell
    } else if (c.now) {
      m.put("FORCE.INF", c.now);
    } else {
      m.remove("FORCE.INF");
    }
    SaveResult r = save_kept_file(f, kept, "mine", "a test");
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
  EXPECT_EQ(save_kept_file(files, none, "mine", "a test").outcome, SaveOutcome::kChanged);
  EXPECT_EQ(*memory.get("NEW.INF"), "theirs");
}

TEST_F(KeptFileTest, ALockHeldByAnotherProgramRefusesTheSave) {
  memory.put("FORCE.INF", "old");
  KeptFile kept = read("FORCE.INF");
  {
    auto other = memory.try_lock_folder("DEFAULT.INF");
    ASSERT_TRUE(other.ok());
    SaveResult r = save_kept_file(files, kept, "new", "a test");
    EXPECT_EQ(r.outcome, SaveOutcome::kLocked);
    EXPECT_EQ(r.message, "Another program is saving in this folder: nothing was saved, try again");
    EXPECT_EQ(*memory.get("FORCE.INF"), "old");
  }
  EXPECT_TRUE(save_kept_file(files, kept, "new", "a test").saved()) << "the lock was given back";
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
      // The history keeps the old and the new bytes before the file is
      // replaced: the first save of a workplace writes two, the third the
      // new file.
      {FileOp::kWrite, 2, ENOSPC, "The history cannot be written (Disk full): nothing was saved",
       "old"},
      {FileOp::kWrite, 4, ENOSPC, "FORCE.INF cannot be written (Disk full): the old file is whole",
       "old"},
      {FileOp::kCommit, 4, EIO,
       "FORCE.INF cannot be written (Device I/O error): the old file is whole", "old"},
      {FileOp::kOther, 1, EACCES,
       "The lock of FORCE.INF cannot be taken (Permission denied): nothing was saved", nullptr},
  };
  for (const auto& c : cases) {
    MemoryFiles m;
    FaultFiles f(m);
    m.put("FORCE.INF", "old");
    KeptFile kept = *read_kept_file(f, "FORCE.INF");
    f.fail_nth(c.op, c.nth, c.errnum);
    SaveResult r = save_kept_file(f, kept, "new", "a test");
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

TEST_F(KeptFileTest, AFolderThatCannotBeFlushedIsAFailedSaveOfAFileWritten) {
  memory.put("FORCE.INF", "old");
  KeptFile kept = read("FORCE.INF");
  files.fail_nth(FileOp::kFolderSync, 1, EIO);
  const SaveResult r = save_kept_file(files, kept, "new", "a test");
  EXPECT_EQ(r.outcome, SaveOutcome::kFailed);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.message,
            "FORCE.INF saved, unflushed (Device I/O error): may not survive a power loss");
  EXPECT_EQ(*memory.get("FORCE.INF"), "new");
  // The next save checks against what was written.
  EXPECT_EQ(kept.bytes, "new");
  EXPECT_TRUE(save_kept_file(files, kept, "newer", "a test").saved());
}

// Every fault at every operation of a save on a real folder: the old file
// whole (or, once renamed into place, the new one), the backup whole or the
// older one, and no temporary beside them.
// Every fault at every operation of a save on a real folder: the old file
// whole (or, once renamed into place, the new one), the backup whole or the
// older one, no temporary beside them, and a history that holds and records
// the file as it is.
TEST(Save, EveryFaultLeavesTheOldFileWholeAndNoTemporary) {
  TempDir dir;
  FakeFiles files(dir.path());
  KeptFile kept;
  const auto prepare = [&] {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      std::filesystem::remove_all(e.path());
    }
    dir.write("TASK.INF", "old");
    dir.write("TASK.BAK", "older");
    kept = *read_kept_file(files, "TASK.INF");
  };
  SaveResult r;
  int failed = 0;
  const int faults = sweep_faults(
      files, prepare, [&] { r = save_kept_file(files, kept, "new", "a test"); },
      [&](const SweptFault& f) {
        // A fault where the save has no more to do (giving a lock back) is
        // no failed save.
        failed += !r.saved();
        const std::string now = *dir.read("TASK.INF");
        EXPECT_EQ(now, r.saved() || r.written ? "new" : "old") << f.text();
        EXPECT_EQ(r.written, f.op == FileOp::kFolderSync) << f.text();
        const std::string bak = *dir.read("TASK.BAK");
        EXPECT_TRUE(bak == "old" || bak == "older") << f.text() << ": " << bak;
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
          names.insert(e.path().filename().string());
        }
        // A lock whose removal failed stays, this process's: taken again
        // by it, and stale once it ends.
        if (f.op == FileOp::kOther) names.erase("TASK.LCK");
        names.erase("HISTORY");
        EXPECT_EQ(names, (std::set<std::string>{"TASK.BAK", "TASK.INF"})) << f.text();
        auto read = History(files, "TASK.INF").read();
        ASSERT_TRUE(read) << f.text();
        EXPECT_EQ(read->damage, "") << f.text();
        auto last = History(files, "TASK.INF").last_state("TASK.INF");
        ASSERT_TRUE(last) << f.text();
        // The history's last state of the file is the file's, or none
        // when the history could not be written.
        if (*last) {
          EXPECT_EQ(**last, sha256_hex(now)) << f.text();
        } else {
          EXPECT_FALSE(r.saved()) << f.text();
        }
      });
  EXPECT_GE(faults, 20);
  EXPECT_GE(failed, 12);
}

// Two programs that read the same file save over it, the second at every
// moment of the first's save in turn: exactly one is saved, the file holds
// its bytes and the backup the file it replaced, and the other is told that
// nothing of its was saved (the lock was held, or the file had changed).
TEST(SaveRace, AtEveryMomentOfASaveASecondOneIsKeptOutOrRefusedAndTold) {
  MemoryFiles memory;
  FaultFiles first_files(memory);
  FaultFiles second_files(memory);
  KeptFile first;
  KeptFile second;
  SaveResult first_result;
  SaveResult second_result;
  bool second_ran = false;
  const auto prepare = [&] {
    // Afresh: the history and the backup of the last try gone too.
    memory.clear();
    memory.put("FORCE.INF", "old");
    first = *read_kept_file(first_files, "FORCE.INF");
    second = *read_kept_file(second_files, "FORCE.INF");
    second_ran = false;
  };
  const int moments = sweep_moments(
      first_files, prepare,
      [&] { first_result = save_kept_file(first_files, first, "first", "a test"); },
      [&] {
        second_result = save_kept_file(second_files, second, "second", "a test");
        second_ran = true;
      },
      [&](const SweptMoment& m) {
        ASSERT_TRUE(second_ran) << m.text();
        const bool first_saved = first_result.saved();
        EXPECT_NE(first_saved, second_result.saved()) << m.text();
        const SaveResult& refused = first_saved ? second_result : first_result;
        EXPECT_TRUE(refused.outcome == SaveOutcome::kLocked ||
                    refused.outcome == SaveOutcome::kChanged)
            << m.text() << ": " << refused.message;
        EXPECT_TRUE(refused.message.find("nothing was saved") != std::string::npos)
            << m.text() << ": " << refused.message;
        EXPECT_EQ(*memory.get("FORCE.INF"), first_saved ? "first" : "second") << m.text();
        EXPECT_EQ(*memory.get("FORCE.BAK"), "old") << m.text();
      });
  EXPECT_GE(moments, 10);
}

TEST(SaveNewFiles, WritesThemAllUnderOneLockOrNoneWhenOneIsThere) {
  MemoryFiles memory;
  FaultFiles files(memory);
  const NewFileBytes made[] = {{"DEFAULT.INF", "0\r\n"}, {"FORCE.INF", "\"\"\r\n"}};
  SaveResult r = save_new_files(files, made, "a test");
  EXPECT_TRUE(r.saved()) << r.message;
  EXPECT_EQ(*memory.get("DEFAULT.INF"), "0\r\n");
  EXPECT_EQ(*memory.get("FORCE.INF"), "\"\"\r\n");
  EXPECT_EQ(files.count(FileOp::kLock), 1);
  EXPECT_EQ(files.count(FileOp::kFolderSync), 1);

  MemoryFiles other;
  FaultFiles other_files(other);
  other.put("FORCE.INF", "theirs");
  r = save_new_files(other_files, made, "a test");
  EXPECT_EQ(r.outcome, SaveOutcome::kChanged);
  EXPECT_EQ(r.dos_name, "FORCE.INF");
  EXPECT_EQ(other.get("DEFAULT.INF"), nullptr) << "nothing is written when one is there";
  EXPECT_EQ(*other.get("FORCE.INF"), "theirs");

  MemoryFiles locked;
  FaultFiles locked_files(locked);
  auto held = locked.try_lock_folder("DEFAULT.INF");
  ASSERT_TRUE(held.ok());
  EXPECT_EQ(save_new_files(locked_files, made, "a test").outcome, SaveOutcome::kLocked);
  EXPECT_EQ(locked.get("DEFAULT.INF"), nullptr);
}

}  // namespace
}  // namespace crew
