/*
 * Checks the rules that code using MemoryFiles relies on: how names are matched, when a
 * replacement becomes visible, what an open record file goes on reading, when a stamp changes and
 * how long a folder lock lasts. Each test builds its own file system, so the write numbers and
 * locks of one do not reach another.
 */
#include "platform/fake/memory_files.h"

#include <gtest/gtest.h>

#include "platform/fatal_stop.h"

namespace crew {
namespace {

TEST(MemoryFiles, NamesMatchRegardlessOfCaseAndDrives) {
  MemoryFiles files({'B'});
  files.put("JobList.Inf", "0\r\n");
  files.put("b:\\data\\force.inf", "\"x\"\r\n");
  EXPECT_EQ(files.read_file("JOBLIST.INF"), "0\r\n");
  // The path has no backslash after the drive and still finds the file stored as
  // "b:\data\force.inf", since both give the same key.
  EXPECT_EQ(files.read_file("B:DATA\\FORCE.INF"), "\"x\"\r\n");
  EXPECT_EQ(files.read_file("MISSING.INF"), std::nullopt);
  EXPECT_TRUE(files.exists("joblist.inf"));
  EXPECT_FALSE(files.exists("B:JOBLIST.INF"));  // another drive, another file

  // Only B was mapped, so Q is refused as a fault, unlike MISSING.INF above, which is a plain
  // absence.
  auto unmapped = files.try_read("Q:FORCE.INF");
  ASSERT_FALSE(unmapped.ok());
  EXPECT_EQ(unmapped.fault(), (FileFault{"Path not found", "Q:FORCE.INF"}));
  EXPECT_FALSE(files.exists("Q:FORCE.INF"));
}

TEST(MemoryFiles, ReplacementTakesTheNameOnlyWhenCommitted) {
  MemoryFiles files;
  files.put("FORCE.INF", "old");
  {
    auto created = files.try_create("force.inf");
    ASSERT_TRUE(created.ok());
    EXPECT_EQ((*created)->write("new"), std::nullopt);
    EXPECT_EQ(*files.get("FORCE.INF"), "old");  // abandoned: never committed
  }
  EXPECT_EQ(*files.get("FORCE.INF"), "old");
  files.replace_file("FORCE.INF", "new");
  EXPECT_EQ(*files.get("FORCE.INF"), "new");
}

TEST(MemoryFiles, RecordFilesAreCreatedEmptyAndKeepTheBytesTheyOpened) {
  MemoryFiles files;
  auto empty = files.open_records("EMPLFILE.INF");
  EXPECT_EQ(empty->size(), 0);
  EXPECT_TRUE(files.exists("EMPLFILE.INF"));

  // 130 bytes: one full stretch of 128 and a short tail of 2, for the read at the end.
  files.put("EMPLFILE.INF", std::string(128, 'a') + "bb");
  auto records = files.open_records("emplfile.inf");
  // Replaced while the record file is open; the size and bytes checked below are those of the
  // 130-byte file.
  files.replace_file("EMPLFILE.INF", "replaced");
  EXPECT_EQ(records->size(), 130);
  EXPECT_EQ(records->read_at(128, 128), "bb");
  EXPECT_EQ(records->read_at(500, 1), "");
}

TEST(MemoryFiles, EveryWriteGivesTheFileANewStamp) {
  MemoryFiles files;
  // The star unwraps the Result; the optional inside is empty because the file does not exist yet.
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), std::nullopt);
  files.put("FORCE.INF", "abc");
  const std::optional<FileStamp> first = *files.try_stamp("force.inf");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size, 3);
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), first) << "reading changes nothing";
  // Size and contents stay the same here, so only the write number can tell the two stamps apart.
  files.put("FORCE.INF", "abc");
  EXPECT_NE(*files.try_stamp("FORCE.INF"), first) << "the same bytes written again";
  const std::optional<FileStamp> second = *files.try_stamp("FORCE.INF");
  // This raises the shared write counter, but FORCE.INF keeps the number of its own last write.
  files.replace_file("OTHER.INF", "x");
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), second) << "another file's write";
  files.replace_file("FORCE.INF", "abcd");
  EXPECT_EQ(files.try_stamp("FORCE.INF")->value().size, 4);
  EXPECT_EQ(files.try_stamp("Q:FORCE.INF").fault(), (FileFault{"Path not found", "Q:FORCE.INF"}));
}

TEST(MemoryFiles, AFolderLockHasOneHolderAtATime) {
  MemoryFiles files({'B'});
  {
    auto lock = files.try_lock_folder("FORCE.INF");
    ASSERT_TRUE(lock.ok());
    auto again = files.try_lock_folder("default.inf");  // the same folder
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.fault(), (FileFault{"File already open", "default.inf"}));
    // This lock and the next are temporaries, released at the end of their statements, while the
    // outer lock on "C:" is still held.
    EXPECT_TRUE(files.try_lock_folder("B:FORCE.INF").ok()) << "another folder";
    EXPECT_TRUE(files.try_lock_folder("DATA\\FORCE.INF").ok()) << "a folder below";
  }
  EXPECT_TRUE(files.try_lock_folder("FORCE.INF").ok()) << "given back when destroyed";
}

}  // namespace
}  // namespace crew
