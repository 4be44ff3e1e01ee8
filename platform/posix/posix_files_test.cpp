#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"

namespace crew {
namespace {

TEST(PosixFiles, NamesMatchRegardlessOfCaseAndDrivesMapToDirectories) {
  TempDir dir;
  std::string b = dir.make_subdir("bdrive");
  dir.make_subdir("bdrive/Data");
  dir.write("bdrive/Data/Force.inf", "\"x\"\r\n");
  dir.write("JobList.Inf", "0\r\n");
  FakeFiles files(dir.path(), {{'B', b}});
  EXPECT_EQ(files.read_file("JOBLIST.INF"), "0\r\n");
  EXPECT_EQ(files.read_file("b:\\DATA\\FORCE.INF"), "\"x\"\r\n");
  EXPECT_EQ(files.read_file("MISSING.INF"), std::nullopt);
}

TEST(PosixFiles, AnUnmappedDriveOrMissingDirectoryIsPathNotFound) {
  TempDir dir;
  FakeFiles files(dir.path());
  for (const char* name : {"Q:FORCE.INF", "NODIR\\FORCE.INF"}) {
    try {
      files.read_file(name);
      ADD_FAILURE() << name;
    } catch (const FatalStop& f) {
      EXPECT_EQ(f.error, "Path not found") << name;
      EXPECT_EQ(f.file, name);
    }
  }
}

TEST(PosixFiles, ReplaceKeepsTheMatchingEntrysNameAndCreatesOthersAsWritten) {
  TempDir dir;
  dir.write("force.inf", "old");
  FakeFiles files(dir.path());
  files.replace_file("FORCE.INF", "new");
  EXPECT_EQ(dir.read("force.inf"), "new");
  EXPECT_EQ(dir.read("FORCE.INF"), std::nullopt);
  files.replace_file("Other.INF", "x");
  EXPECT_EQ(dir.read("Other.INF"), "x");
}

TEST(PosixFiles, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryBehind) {
  TempDir dir;
  dir.write("FORCE.INF", "old bytes");
  FakeFiles files(dir.path());
  files.fail_nth(FileOp::kWrite, 1, ENOSPC);
  try {
    files.replace_file("FORCE.INF", "new bytes");
    ADD_FAILURE() << "the write did not fail";
  } catch (const FatalStop& f) {
    EXPECT_EQ(f.error, "Disk full");
  }
  EXPECT_EQ(dir.read("FORCE.INF"), "old bytes");
  files.replace_file("PROBE", "");
  EXPECT_EQ(dir.read("PROBE"), "");
}

TEST(PosixFiles, RecordFilesAreCreatedEmptyAndReadByOffset) {
  TempDir dir;
  FakeFiles files(dir.path());
  auto rf = files.open_records("EMPLFILE.INF");
  EXPECT_EQ(rf->size(), 0);
  EXPECT_TRUE(dir.read("EMPLFILE.INF").has_value());
  dir.write("EMPLFILE.INF", std::string(128, 'a') + std::string(10, 'b'));
  auto rf2 = files.open_records("emplfile.inf");
  EXPECT_EQ(rf2->size(), 138);
  EXPECT_EQ(rf2->read_at(128, 128), std::string(10, 'b'));
}

}  // namespace
}  // namespace crew

namespace crew {
namespace {

TEST(PosixFiles, ExistsNeverStopsTheProgram) {
  TempDir dir;
  dir.make_subdir("Data");
  dir.write("Data/Force.Inf", "x");
  FakeFiles files(dir.path());
  EXPECT_TRUE(files.exists("DATA\\FORCE.INF"));
  EXPECT_FALSE(files.exists("DATA\\OTHER.INF"));
  EXPECT_FALSE(files.exists("NODIR\\FORCE.INF"));
  EXPECT_FALSE(files.exists("Q:FORCE.INF"));
  EXPECT_FALSE(files.exists("DATA"));  // a directory is not a file
}

}  // namespace
}  // namespace crew

namespace crew {
namespace {

TEST(PosixFiles, AStampChangesWithTheFilesSizeOrTime) {
  TempDir dir;
  FakeFiles files(dir.path());
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), std::nullopt);
  dir.write("force.inf", "abc");
  const std::optional<FileStamp> first = *files.try_stamp("FORCE.INF");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size, 3);
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), first);
  // The same length, written later: the time tells the versions apart.
  const std::string path = dir.path() + "/force.inf";
  struct timespec times[2] = {{0, UTIME_OMIT}, {first->modified / 1000000000 + 5, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const std::optional<FileStamp> later = *files.try_stamp("FORCE.INF");
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->size, 3);
  EXPECT_NE(later->modified, first->modified);
  dir.make_subdir("DATA");
  EXPECT_FALSE(files.try_stamp("DATA").ok()) << "a folder is no file";
  EXPECT_EQ(files.try_stamp("NODIR\\FORCE.INF").fault().error, "Path not found");
}

TEST(PosixFiles, TheFolderLockKeepsOutAnotherHolderUntilItIsGivenBack) {
  TempDir dir;
  dir.make_subdir("sub");
  FakeFiles one(dir.path());
  FakeFiles other(dir.path());
  {
    auto lock = one.try_lock_folder("FORCE.INF");
    ASSERT_TRUE(lock.ok());
    auto refused = other.try_lock_folder("default.inf");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.fault(), (FileFault{"File already open", "default.inf"}));
    EXPECT_TRUE(other.try_lock_folder("SUB\\FORCE.INF").ok()) << "another folder";
  }
  EXPECT_TRUE(other.try_lock_folder("FORCE.INF").ok());
  EXPECT_EQ(one.try_lock_folder("NODIR\\FORCE.INF").fault().error, "Path not found");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(e.path().filename(), "sub") << "no lock file is left";
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace crew
