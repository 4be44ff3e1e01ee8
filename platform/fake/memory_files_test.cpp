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
  EXPECT_EQ(files.read_file("B:DATA\\FORCE.INF"), "\"x\"\r\n");
  EXPECT_EQ(files.read_file("MISSING.INF"), std::nullopt);
  EXPECT_TRUE(files.exists("joblist.inf"));
  EXPECT_FALSE(files.exists("B:JOBLIST.INF"));  // another drive, another file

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

  files.put("EMPLFILE.INF", std::string(128, 'a') + "bb");
  auto records = files.open_records("emplfile.inf");
  files.replace_file("EMPLFILE.INF", "replaced");
  EXPECT_EQ(records->size(), 130);
  EXPECT_EQ(records->read_at(128, 128), "bb");
  EXPECT_EQ(records->read_at(500, 1), "");
}

}  // namespace
}  // namespace crew
