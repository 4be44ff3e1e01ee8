/*
 * Lays a FaultFiles over a MemoryFiles and checks that it fails or interrupts the operation asked
 * for and passes the others through. Each test arms a fault or an action by kind and count, works
 * through the FaultFiles, then looks at the MemoryFiles beneath to see what really reached the
 * files. What the tests hold to is that a failed replacement changes nothing and that an armed
 * count is used up once.
 */
#include "platform/fake/fault_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/fake/memory_files.h"
#include "platform/fatal_stop.h"

namespace crew {
namespace {

TEST(FaultFiles, EveryStepOfAReplacementCanFailAndLeavesTheOldFileWhole) {
  static const struct {
    FileOp op;
    int errnum;
    const char* error;
  } cases[] = {
      {FileOp::kOpen, EACCES, "Permission denied"},
      {FileOp::kWrite, ENOSPC, "Disk full"},
      {FileOp::kSync, EIO, "Device I/O error"},
      {FileOp::kCommit, EIO, "Device I/O error"},
  };
  for (const auto& c : cases) {
    // New files for each case, so that "old" is in place again and no earlier countdown is left
    // over.
    MemoryFiles memory;
    memory.put("FORCE.INF", "old");
    FaultFiles files(memory);
    files.fail_nth(c.op, 1, c.errnum);
    // The fault carries the name as the caller gave it, not the host path.
    EXPECT_EQ(files.try_replace("FORCE.INF", "new"), (FileFault{c.error, "FORCE.INF"})) << c.error;
    EXPECT_EQ(*memory.get("FORCE.INF"), "old") << c.error;
    // The countdown is spent: the next replacement goes through.
    EXPECT_EQ(files.try_replace("FORCE.INF", "new"), std::nullopt) << c.error;
    EXPECT_EQ(*memory.get("FORCE.INF"), "new") << c.error;
  }
}

TEST(FaultFiles, CountsOperationsAndFailsTheNthOfAKind) {
  MemoryFiles memory;
  memory.put("A.INF", "a");
  // 256 bytes are two records of 128, so the read at 128 lies inside the file and can fail only
  // through the armed fault.
  memory.put("EMPLFILE.INF", std::string(256, 'r'));
  FaultFiles files(memory);
  files.fail_nth(FileOp::kRead, 3, EIO);

  EXPECT_EQ(files.read_file("A.INF"), "a");  // read 1
  auto records = files.open_records("EMPLFILE.INF");
  EXPECT_EQ(records->read_at(0, 128), std::string(128, 'r'));  // read 2
  try {
    records->read_at(128, 128);  // read 3: a record file's fault is the error stop
    ADD_FAILURE() << "the third read did not fail";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.message(), "Device I/O error (EMPLFILE.INF)");
  }
  // One open comes from read_file and one from open_records; the failed read below is counted like
  // the two that went through.
  EXPECT_EQ(files.count(FileOp::kOpen), 2);
  EXPECT_EQ(files.count(FileOp::kRead), 3);
  ASSERT_EQ(files.opened().size(), 2u);
  EXPECT_EQ(files.opened()[1], "C:\\EMPLFILE.INF");
}

TEST(FaultFiles, TheFolderLockCanFailAndStampsPassThrough) {
  MemoryFiles memory;
  memory.put("FORCE.INF", "abc");
  FaultFiles files(memory);
  files.fail_nth(FileOp::kLock, 2, EACCES);
  // The lock is a temporary and is released at the end of this statement, so the next refusal
  // comes from the armed fault and not from a folder still held.
  EXPECT_TRUE(files.try_lock_folder("FORCE.INF").ok());
  auto refused = files.try_lock_folder("FORCE.INF");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.fault(), (FileFault{"Permission denied", "FORCE.INF"}));
  EXPECT_EQ(files.count(FileOp::kLock), 2);
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), *memory.try_stamp("FORCE.INF"));
}

TEST(FaultFiles, AnActionRunsOnceJustBeforeTheNthOperationOfAKind) {
  MemoryFiles memory;
  memory.put("FORCE.INF", "old");
  FaultFiles files(memory);
  std::vector<std::string> seen;
  // Before the second rename another program has written the file; the
  // rename is taken after it, and the action is not run again.
  files.on_nth(FileOp::kCommit, 2, [&] {
    seen.push_back(*memory.get("FORCE.INF"));
    memory.put("FORCE.INF", "theirs");
  });
  EXPECT_EQ(files.try_replace("FORCE.INF", "one"), std::nullopt);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(files.try_replace("FORCE.INF", "two"), std::nullopt);
  // The action saw "one", the result of the first replacement; its own "theirs" was then
  // overwritten by the rename it ran before.
  EXPECT_EQ(seen, std::vector<std::string>{"one"});
  EXPECT_EQ(*memory.get("FORCE.INF"), "two");
  EXPECT_EQ(files.try_replace("FORCE.INF", "three"), std::nullopt);
  EXPECT_EQ(seen.size(), 1u);
  // With a fault at the same moment, the action runs before the fault.
  files.on_nth(FileOp::kWrite, 1, [&] { seen.push_back("before the write"); });
  // Three writes have gone through already, so a count of 1 means the next write after arming, not
  // the first one files ever made.
  files.fail_nth(FileOp::kWrite, 1, ENOSPC);
  EXPECT_EQ(files.try_replace("FORCE.INF", "four"), (FileFault{"Disk full", "FORCE.INF"}));
  EXPECT_EQ(seen.back(), "before the write");
}

}  // namespace
}  // namespace crew
