/*
 * Runs write_output_file in a TempDir, with and without a file-size limit, and counts the
 * directory entries at the end because a temporary left beside the target would not show in the
 * file contents.
 */
#include "platform/posix/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/fake/fakes.h"
#include "platform/fake/file_size_limit.h"
#include "platform/posix/host_directory.h"

namespace crew {
namespace {

mode_t mode_of(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(OutputFile, ReplacesAFileWholeWithItsModeOrGivesANewOneTheUsualMode) {
  TempDir dir;
  dir.write("old.csv", "old");
  ::chmod((dir.path() + "/old.csv").c_str(), 0640);
  // The umask is process-wide, so it is fixed here to make 0666 less 022 give 0644, and put back
  // afterwards.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(write_output_file(dir.path() + "/old.csv", "new"), "");
  EXPECT_EQ(write_output_file(dir.path() + "/new.csv", "fresh"), "");
  ::umask(mask);
  EXPECT_EQ(dir.read("old.csv"), "new");
  EXPECT_EQ(mode_of(dir.path() + "/old.csv"), 0640u);
  EXPECT_EQ(dir.read("new.csv"), "fresh");
  EXPECT_EQ(mode_of(dir.path() + "/new.csv"), 0644u);
  EXPECT_EQ(list_directory(dir.path()).size(), 2u);
}

TEST(OutputFile, AFullDiskLeavesTheOldFileAndNoPartialOne) {
  TempDir dir;
  dir.write("old.csv", "old bytes");
  std::string said;
  {
    FileSizeLimit limit(100);
    // The 1000 bytes exceed the limit of 100, so the write fails before the rename.
    said = write_output_file(dir.path() + "/old.csv", std::string(1000, 'x'));
  }
  EXPECT_EQ(said, dir.path() + "/old.csv: Disk full (File too large)");
  EXPECT_EQ(dir.read("old.csv"), "old bytes");
  EXPECT_EQ(list_directory(dir.path()).size(), 1u) << "a temporary was left behind";
}

}  // namespace
}  // namespace crew
