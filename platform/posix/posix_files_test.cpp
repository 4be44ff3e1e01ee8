/*
 * Exercises the DOS-name view of the host file system against real temporary directories. The
 * tests set up files, links, modes and times directly with system calls or the temporary
 * directory's helper, go through PosixFiles or FakeFiles under DOS names, and then look at the
 * disk again without them, so that a wrong answer and a wrong effect both show. Calls starting
 * with try_ hand a fault back as a value, while read_file and replace_file end in a thrown
 * FatalStop. Several tests count or compare directory entries on disk, and some spell one name in
 * two letter cases, which needs a host file system that tells case apart.
 */
#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/fake/file_size_limit.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"

namespace crew {
namespace {

TEST(PosixFiles, NamesMatchRegardlessOfCaseAndDrivesMapToDirectories) {
  TempDir dir;
  std::string b = dir.make_subdir("bdrive");
  dir.make_subdir("bdrive/Data");
  dir.write("bdrive/Data/Force.inf", "\"x\"\r\n");
  dir.write("JobList.Inf", "0\r\n");
  // Only drive B is mapped here; a name without a drive letter is looked up in the first argument,
  // the current drive's folder.
  FakeFiles files(dir.path(), {{'B', b}});
  EXPECT_EQ(files.read_file("JOBLIST.INF"), "0\r\n");
  EXPECT_EQ(files.read_file("b:\\DATA\\FORCE.INF"), "\"x\"\r\n");
  // A missing file in a folder that exists is an empty optional, not a stop. Only a missing folder
  // or an unmapped drive raises a fault, as AnUnmappedDriveOrMissingDirectoryIsPathNotFound shows.
  EXPECT_EQ(files.read_file("MISSING.INF"), std::nullopt);
}

TEST(PosixFiles, AFoldersEntriesAreItsRegularFilesAsSpelled) {
  TempDir dir;
  dir.make_subdir("PrintOut");
  dir.write("PrintOut/20261224-142501-001.pdf", "%PDF");
  dir.write("PrintOut/Notes.TXT", "");
  dir.make_subdir("PrintOut/old");
  PosixFiles files(dir.path(), {});
  std::vector<std::string> names = files.folder_entries("PRINTOUT");
  // A directory listing comes in no promised order, so the names are sorted before they are
  // compared. The subfolder "old" must be absent from the result, and the names keep the spelling
  // they have on disk.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"20261224-142501-001.pdf", "Notes.TXT"}));
  EXPECT_TRUE(files.folder_entries("NOFOLDER").empty());
  EXPECT_TRUE(files.folder_entries("Q:PRINTOUT").empty()) << "a drive that is not mapped";
}

TEST(PosixFiles, AFileReadWithItsStampHasTheStampOfTheFileRead) {
  TempDir dir;
  dir.write("Force.Inf", "\"x\"\r\n");
  PosixFiles files(dir.path(), {});
  auto read = files.try_read_stamped("FORCE.INF");
  // The result has two layers: ok() says that no fault occurred, and the optional inside says
  // whether there was a file. Both are asserted before the value is dereferenced, since a missing
  // file is also ok().
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(*read);
  EXPECT_EQ((*read)->bytes, "\"x\"\r\n");
  EXPECT_EQ((*read)->stamp, **files.try_stamp("force.inf"));
  auto missing = files.try_read_stamped("TASK.INF");
  ASSERT_TRUE(missing.ok());
  EXPECT_FALSE(*missing);
}

TEST(PosixFiles, ANewFileIsMadeWholeOnlyWhereThereIsNone) {
  TempDir dir;
  PosixFiles files(dir.path(), {});
  EXPECT_EQ(files.try_create_new("EMPLFILE.LCK", "mine"), std::nullopt);
  EXPECT_EQ(dir.read("EMPLFILE.LCK"), "mine");
  // The second creation spells the name in lower case, so it is refused only if the existing entry
  // is matched without regard to case. A host call that created the name as written would succeed
  // and leave two files.
  const std::optional<FileFault> second = files.try_create_new("emplfile.lck", "theirs");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->error, "File already exists");
  EXPECT_EQ(dir.read("EMPLFILE.LCK"), "mine");
  // Only the file itself is left, under its name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(files.try_remove("EMPLFILE.LCK"), std::nullopt);
  EXPECT_FALSE(dir.read("EMPLFILE.LCK"));
  EXPECT_EQ(files.try_remove("EMPLFILE.LCK"), std::nullopt) << "nothing to remove is no fault";
}

TEST(PosixFiles, AppendTouchAndFolders) {
  TempDir dir;
  PosixFiles files(dir.path(), {});
  EXPECT_EQ(files.try_make_folder("HISTORY"), std::nullopt);
  EXPECT_EQ(files.try_make_folder("history"), std::nullopt) << "there already";
  EXPECT_EQ(files.try_append("HISTORY\\LOG", "one\n"), std::nullopt);
  // The other spelling of both folder and file must reach the file that the first append created;
  // otherwise the content read below would lack the second line.
  EXPECT_EQ(files.try_append("history\\log", "two\n"), std::nullopt);
  EXPECT_EQ(dir.read("HISTORY/LOG"), "one\ntwo\n");
  dir.write("LOCK", "x");
  // Both times are set to one second after the epoch, so the time that try_touch sets is later by
  // decades. Without this, a touch within the clock's granularity could leave an equal time and
  // fail the comparison.
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir.path() + "/LOCK").c_str(),
                        std::array<timespec, 2>{timespec{1, 0}, timespec{1, 0}}.data(), 0),
            0);
  const FileStamp old = **files.try_stamp("LOCK");
  EXPECT_EQ(files.try_touch("LOCK"), std::nullopt);
  EXPECT_GT((**files.try_stamp("LOCK")).modified, old.modified);
  EXPECT_EQ(dir.read("LOCK"), "x");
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
      // The fault carries the DOS name as the caller wrote it, drive letter and backslashes
      // included, not a host path.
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
  // Finding nothing under the upper-case name proves that the replacement went to the existing
  // entry and did not add a second one beside it.
  EXPECT_EQ(dir.read("FORCE.INF"), std::nullopt);
  files.replace_file("Other.INF", "x");
  EXPECT_EQ(dir.read("Other.INF"), "x");
}

TEST(PosixFiles, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryBehind) {
  TempDir dir;
  dir.write("FORCE.INF", "old bytes");
  FakeFiles files(dir.path());
  // Makes the first write operation fail with ENOSPC, the errno that is reported as "Disk full".
  // The old bytes survive because the new content goes to a temporary file and is renamed over the
  // old one only when complete.
  files.fail_nth(FileOp::kWrite, 1, ENOSPC);
  try {
    files.replace_file("FORCE.INF", "new bytes");
    ADD_FAILURE() << "the write did not fail";
  } catch (const FatalStop& f) {
    EXPECT_EQ(f.error, "Disk full");
  }
  EXPECT_EQ(dir.read("FORCE.INF"), "old bytes");
  // The injected failure hits only the first write, so the same object can replace files again.
  // Empty content is a valid replacement and gives an existing file of no bytes, not a missing
  // one.
  files.replace_file("PROBE", "");
  EXPECT_EQ(dir.read("PROBE"), "");
}

TEST(PosixFiles, RecordFilesAreCreatedEmptyAndReadByOffset) {
  TempDir dir;
  FakeFiles files(dir.path());
  // Opening records creates the file when there is none, unlike try_read, which reports a missing
  // file as an empty optional.
  auto rf = files.open_records("EMPLFILE.INF");
  EXPECT_EQ(rf->size(), 0);
  EXPECT_TRUE(dir.read("EMPLFILE.INF").has_value());
  // 128 bytes of 'a' and 10 of 'b' make 138. Reading 128 bytes from offset 128 therefore meets the
  // end of the file and gives the 10 that are left, a short read rather than a fault.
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
  // A missing folder and an unmapped drive are faults for the reading calls, but here they only
  // count as "not there".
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
  // No file gives a good result holding an empty optional; a folder under the name, checked at the
  // end of the test, gives a fault instead.
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), std::nullopt);
  dir.write("force.inf", "abc");
  const std::optional<FileStamp> first = *files.try_stamp("FORCE.INF");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size, 3);
  EXPECT_EQ(*files.try_stamp("FORCE.INF"), first);
  // The same length, written later: the time tells the versions apart.
  const std::string path = dir.path() + "/force.inf";
  // The stamp's time is in nanoseconds, so dividing by 1000000000 gives whole seconds:
  // 1700000000250000000 becomes 1700000000, and 5 more makes 1700000005. UTIME_OMIT leaves the
  // access time alone, so only the modification time moves.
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
  // Two objects in one process can stand for two programs, because a flock belongs to the open
  // file description: the folder opened a second time conflicts with the first even within the
  // same process.
  FakeFiles one(dir.path());
  FakeFiles other(dir.path());
  {
    // The lock lives as long as the object held by this result, so the end of the block gives it
    // back, and the attempt after the block must then succeed.
    auto lock = one.try_lock_folder("FORCE.INF");
    ASSERT_TRUE(lock.ok());
    // A different file name in the same folder is refused as well: the name only picks the folder
    // to lock, and neither file exists here.
    auto refused = other.try_lock_folder("default.inf");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.fault(), (FileFault{"File already open", "default.inf"}));
    // This lock is held by a temporary, so it is given back at the end of the statement.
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

// The fault that `files` meets reading, writing or opening `name`.
struct Faults {
  // Each is set when that operation met a fault and empty when it succeeded.
  std::optional<FileFault> read, replace, records;
};
// Tries all three operations whatever the earlier ones gave. It is not a mere probe: where the
// name is accepted, the file's content becomes "new" afterwards, so reading comes first.
Faults faults_of(Files& files, const std::string& name) {
  Faults f;
  if (auto r = files.try_read(name); !r) f.read = r.fault();
  f.replace = files.try_replace(name, "new");
  if (auto r = files.try_open_records(name); !r) f.records = r.fault();
  return f;
}

TEST(PosixFiles, AFifoOrAFolderInPlaceOfAFileIsRefusedAtOnce) {
  TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here. An
  // implementation that opened the entry before looking at its type would hang the test instead of
  // failing it.
  ASSERT_EQ(::mkfifo((dir.path() + "/JOBLIST.INF").c_str(), 0600), 0);
  dir.make_subdir("TASK.INF");
  FakeFiles files(dir.path());
  for (const char* name : {"JOBLIST.INF", "TASK.INF"}) {
    Faults f = faults_of(files, name);
    for (const std::optional<FileFault>& fault : {f.read, f.replace, f.records}) {
      ASSERT_TRUE(fault) << name;
      EXPECT_EQ(fault->error, "Path/File access error") << name;
      EXPECT_EQ(fault->file, name);
    }
    EXPECT_EQ(f.read->detail, "not a regular file (a folder, a pipe or a device)") << name;
    EXPECT_FALSE(files.exists(name)) << name;
  }
  struct stat st {};
  // Uses lstat to look at the entry itself. A replacement renamed over the FIFO would have left a
  // regular file here, even though the call reported a fault.
  ASSERT_EQ(::lstat((dir.path() + "/JOBLIST.INF").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
}

TEST(PosixFiles, NamesThatLeadOutsideTheirDrivesFolderAreRefused) {
  TempDir dir;
  const std::string work = dir.make_subdir("work");
  const std::string b = dir.make_subdir("bdrive");
  dir.make_subdir("work/Sub");
  dir.make_subdir("outside");
  dir.write("outside/FORCE.INF", "secret");
  dir.write("work/Sub/FORCE.INF", "inside");
  // The three links cover a folder link that leaves the drive, a file link that leaves it, and a
  // folder link that stays inside. Only the last may be followed, so being a link is not in itself
  // a reason for refusal.
  ASSERT_EQ(::symlink((dir.path() + "/outside").c_str(), (work + "/Out").c_str()), 0);
  ASSERT_EQ(::symlink((dir.path() + "/outside/FORCE.INF").c_str(), (b + "/FORCE.INF").c_str()), 0);
  ASSERT_EQ(::symlink((work + "/Sub").c_str(), (work + "/Near").c_str()), 0);
  FakeFiles files(work, {{'B', b}});
  // What counts is where the path ends up, not whether it contains "..": SUB\..\SUB returns to the
  // drive's folder and stays within it, while SUB\..\..\outside climbs from Sub to work and then
  // out of work.
  static const struct {
    const char* name;
    bool refused;
  } cases[] = {
      {R"(..\outside\FORCE.INF)", true},   {R"(SUB\..\..\outside\FORCE.INF)", true},
      {R"(OUT\FORCE.INF)", true},          {R"(B:FORCE.INF)", true},
      {R"(B:..\outside\FORCE.INF)", true}, {R"(SUB\FORCE.INF)", false},
      {R"(NEAR\FORCE.INF)", false},        {R"(SUB\..\SUB\FORCE.INF)", false},
  };
  for (const auto& c : cases) {
    Faults f = faults_of(files, c.name);
    if (!c.refused) {
      EXPECT_FALSE(f.read || f.replace || f.records) << c.name;
      continue;
    }
    for (const std::optional<FileFault>& fault : {f.read, f.replace, f.records}) {
      ASSERT_TRUE(fault) << c.name;
      EXPECT_EQ(fault->error, "Path/File access error") << c.name;
      EXPECT_EQ(fault->detail, "the name leads outside the folder of its drive") << c.name;
    }
  }
  // The cases above tried to write "new" through every refused name, so the unchanged content
  // shows that the refusal came before the write.
  EXPECT_EQ(dir.read("outside/FORCE.INF"), "secret");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/outside"),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing was created outside";
}

// The folders are resolved once a program; a data file is looked at afresh at
// every access: one that has become a link out of the folder since it was
// read is refused, and a name written in another letter case still finds the
// entry once the entry of its own spelling has gone.
TEST(PosixFiles, EachAccessLooksAtTheEntryAfresh) {
  TempDir dir;
  const std::string work = dir.make_subdir("work");
  dir.make_subdir("outside");
  dir.write("outside/TASK.INF", "secret");
  dir.write("work/TASK.INF", "inside");
  dir.write("work/Force.Inf", "lower");
  dir.write("work/FORCE.INF", "upper");
  // One object serves the whole test on purpose: what it remembers about folders and matched
  // entries from an earlier access must not decide a later one wrongly.
  PosixFiles files(work, {});
  ASSERT_EQ(files.read_file("TASK.INF"), "inside");
  // Two entries differ only in case, so the exact spelling must win over a match found by listing
  // the folder.
  EXPECT_EQ(files.read_file("FORCE.INF"), "upper") << "the name as written first";
  ASSERT_EQ(::unlink((work + "/TASK.INF").c_str()), 0);
  // The entry keeps its name but now leads outside, so having read it successfully before must not
  // let it through.
  ASSERT_EQ(::symlink((dir.path() + "/outside/TASK.INF").c_str(), (work + "/TASK.INF").c_str()), 0);
  Faults f = faults_of(files, "TASK.INF");
  for (const std::optional<FileFault>& fault : {f.read, f.replace, f.records}) {
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->detail, "the name leads outside the folder of its drive");
  }
  EXPECT_EQ(dir.read("outside/TASK.INF"), "secret");
  // With the exact spelling gone, the name has to fall back to Force.Inf, and the host path below
  // shows that entry's own spelling.
  ASSERT_EQ(::unlink((work + "/FORCE.INF").c_str()), 0);
  EXPECT_EQ(files.read_file("FORCE.INF"), "lower");
  EXPECT_EQ(*files.try_host_path("FORCE.INF"), work + "/Force.Inf");
  // Renames the entry that the previous access matched. The remembered path no longer exists, so
  // the folder has to be listed again to find FORCE.iNF.
  ASSERT_EQ(::rename((work + "/Force.Inf").c_str(), (work + "/FORCE.iNF").c_str()), 0);
  EXPECT_EQ(files.read_file("FORCE.INF"), "lower") << "the entry matched before has gone";
}

mode_t mode_of(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the file type and keeps the permissions with the set-user-ID, set-group-ID and
  // sticky bits. As stat follows links, the mode given for a link is its target's.
  return st.st_mode & 07777;
}

gid_t group_of(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_gid;
}

// A group other than the process's own that it may give files: any for
// root, else one of its other groups; nullopt when there is none.
std::optional<gid_t> another_group() {
  // Root may give a file any group number, whether or not a group of that number exists.
  if (::geteuid() == 0) return 4242;
  gid_t groups[64];
  // getgroups returns -1 on failure, for instance when there are more than 64 groups; the loop
  // then does not run and the answer is nullopt, which makes the caller skip its checks of the
  // folder's group.
  const int n = ::getgroups(64, groups);
  for (int i = 0; i < n; ++i) {
    if (groups[i] != ::getegid()) return groups[i];
  }
  return std::nullopt;
}

// A shared workplace stays shared whoever writes in it: a replaced file
// keeps its mode and group, a new one takes the folder's group and the mode
// of the data files there, or where there are none the usual mode widened
// by what the folder grants its group and others; never the creator's
// umask alone.
TEST(PosixFiles, ANewFileTakesTheWorkplacesGroupAndModeAndAReplacedOneKeepsItsOwn) {
  static const struct {
    const char* what;
    mode_t folder;
    mode_t umask;
    const char* data_file;  // a data file there already (mode 0640), or nullptr
    // Without a data file, 0666 less umask 077 is 0600. A 02770 folder grants its group read and
    // write, which gives 0660; a 0755 folder grants group and others read, which gives 0644. In
    // the private 0700 folder nothing is added to the 0644 that umask 022 leaves.
    mode_t expected;
  } cases[] = {
      {"beside a data file, under umask 077", 02770, 077, "FORCE.INF", 0640},
      {"beside a data file of another letter case", 0700, 022, "force.inf", 0640},
      {"in a group's folder without data files, under umask 077", 02770, 077, nullptr, 0660},
      {"in a private folder", 0700, 022, nullptr, 0644},
      {"in a folder anyone may read", 0755, 077, nullptr, 0644},
  };
  const std::optional<gid_t> group = another_group();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // An owner of -1 leaves the owner as it is and changes only the group.
    if (group) ::chown(dir.path().c_str(), static_cast<uid_t>(-1), *group);
    ::chmod(dir.path().c_str(), c.folder);
    // The data file gets the process's own group while the folder has another where one is
    // available, so the checks below can tell "takes the folder's group" from "keeps its own".
    if (c.data_file) {
      dir.write(c.data_file, "old");
      ::chmod((dir.path() + "/" + c.data_file).c_str(), 0640);
      ::chown((dir.path() + "/" + c.data_file).c_str(), static_cast<uid_t>(-1), ::getegid());
    }
    // The umask belongs to the whole process, so it is put back before the results are checked.
    // Until then only EXPECT is used: a failing ASSERT would return early and leave the changed
    // umask to later tests.
    const mode_t mask = ::umask(c.umask);
    FakeFiles files(dir.path());
    EXPECT_EQ(files.try_replace("TASK.INF", "new"), std::nullopt);
    std::unique_ptr<RecordFile> records = files.open_records("EMPLFILE.INF");
    if (c.data_file) {
      EXPECT_EQ(files.try_replace(c.data_file, "new"), std::nullopt);
    }
    ::umask(mask);
    EXPECT_EQ(mode_of(dir.path() + "/TASK.INF"), c.expected);
    EXPECT_EQ(mode_of(dir.path() + "/EMPLFILE.INF"), c.expected) << "made empty";
    if (group) {
      EXPECT_EQ(group_of(dir.path() + "/TASK.INF"), *group);
      EXPECT_EQ(group_of(dir.path() + "/EMPLFILE.INF"), *group);
    }
    if (c.data_file) {
      EXPECT_EQ(mode_of(dir.path() + "/" + c.data_file), 0640u) << "the old file's mode";
      EXPECT_EQ(group_of(dir.path() + "/" + c.data_file), ::getegid()) << "and its group";
    }
  }
}

// A data file that is a symbolic link within its drive's folder is written
// through: its target replaced safely (with the target's mode, the
// temporary beside the target), the link kept; a link to nothing, or one
// leading outside, is refused and nothing changes.
TEST(PosixFiles, AReplacementGoesThroughASymbolicLinkAndKeepsIt) {
  static const struct {
    const char* what;
    // An empty text stands for the target's absolute path, which is known only once the temporary
    // directory exists and is therefore built in the loop.
    const char* link;    // FORCE.INF's link text
    const char* target;  // the file written, relative to the folder
  } cases[] = {
      {"to a file beside it", "FORCE.2026", "FORCE.2026"},
      {"to a file in a folder below", "data/FORCE.INF", "data/FORCE.INF"},
      {"through another link", "LINK.INF", "data/FORCE.INF"},
      {"by its absolute path", "", "data/FORCE.INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.make_subdir("data");
    dir.write(c.target, "old");
    ::chmod((dir.path() + "/" + c.target).c_str(), 0640);
    ::symlink("data/FORCE.INF", (dir.path() + "/LINK.INF").c_str());
    const std::string link =
        *c.link ? std::string(c.link) : dir.path() + "/" + std::string(c.target);
    ::symlink(link.c_str(), (dir.path() + "/FORCE.INF").c_str());
    FakeFiles files(dir.path());
    // The lower-case name must first match the link's entry FORCE.INF and then be followed to the
    // target. In the third case that takes two steps: FORCE.INF to LINK.INF to data/FORCE.INF.
    EXPECT_EQ(files.try_replace("force.inf", "new"), std::nullopt);
    EXPECT_EQ(files.try_sync_folder("FORCE.INF"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/FORCE.INF"));
    EXPECT_EQ(dir.read(c.target), "new");
    EXPECT_EQ(mode_of(dir.path() + "/" + c.target), 0640u);
    EXPECT_EQ(files.try_copy("FORCE.INF", "FORCE.BAK"), std::nullopt);
    EXPECT_EQ(dir.read("FORCE.BAK"), "new");
    EXPECT_EQ(mode_of(dir.path() + "/FORCE.BAK"), 0640u) << "the target's mode";
    // Both the link's folder and the one below are searched, since the temporary is made beside
    // the target, which may lie in either.
    for (const char* folder : {"", "/data"}) {
      for (const std::string& name : list_directory(dir.path() + folder)) {
        EXPECT_EQ(name.find(".crewtmp-"), std::string::npos) << name;
      }
    }
  }
  TempDir dir;
  dir.make_subdir("inside");
  dir.write("secret.inf", "secret");
  ::symlink("nowhere.inf", (dir.path() + "/inside/FORCE.INF").c_str());
  ::symlink("../secret.inf", (dir.path() + "/inside/TASK.INF").c_str());
  // The drive's folder is "inside", so ../secret.inf exists but is out of bounds, while
  // nowhere.inf would be in bounds but does not exist. Both get the same fault, and neither link
  // may be replaced by a file.
  FakeFiles files(dir.path() + "/inside");
  for (const char* name : {"FORCE.INF", "TASK.INF"}) {
    std::optional<FileFault> refused = files.try_replace(name, "new");
    ASSERT_TRUE(refused) << name;
    EXPECT_EQ(refused->error, "Path/File access error") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/inside/" + name)) << name;
  }
  EXPECT_EQ(dir.read("secret.inf"), "secret");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/inside/nowhere.inf"));
}

TEST(PosixFiles, ACopyTakesTheOriginalsModeInPlaceOfAnOlderCopy) {
  TempDir dir;
  // The original gets mode 0600 and the older copy 0644, so the 0600 checked after copying can
  // only have come from the original.
  dir.write("EMPLFILE.INF", "records");
  dir.write("EMPLFILE.INF.BAK", "older");
  ::chmod((dir.path() + "/EMPLFILE.INF").c_str(), 0600);
  ::chmod((dir.path() + "/EMPLFILE.INF.BAK").c_str(), 0644);
  dir.make_subdir("FORCE.INF.BAK");
  dir.write("FORCE.INF", "force");
  FakeFiles files(dir.path());
  EXPECT_EQ(files.try_copy("emplfile.inf", "EMPLFILE.INF.BAK"), std::nullopt);
  EXPECT_EQ(dir.read("EMPLFILE.INF.BAK"), "records");
  EXPECT_EQ(mode_of(dir.path() + "/EMPLFILE.INF.BAK"), 0600u);
  // The fault names the side that caused it: the original when that is missing, the copy when a
  // folder stands in its place, as below.
  EXPECT_EQ(files.try_copy("TASK.INF", "TASK.INF.BAK"), (FileFault{"File not found", "TASK.INF"}));
  std::optional<FileFault> folder = files.try_copy("FORCE.INF", "FORCE.INF.BAK");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->error, "Path/File access error");
  EXPECT_EQ(folder->file, "FORCE.INF.BAK");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/FORCE.INF.BAK"));
}

TEST(PosixFiles, AFileGrownBeyondItsLimitIsAFullDisk) {
  TempDir dir;
  dir.write("EMPLFILE.INF", "old");
  FakeFiles files(dir.path());
  std::optional<FileFault> fault;
  {
    // The limit of 100 bytes is in force only within this block, and the 1000 bytes written exceed
    // it. The checks come after the block so that they run without it.
    FileSizeLimit limit(100);
    fault = files.try_replace("EMPLFILE.INF", std::string(1000, 'x'));
  }
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->error, "Disk full");
  EXPECT_EQ(dir.read("EMPLFILE.INF"), "old");
  EXPECT_EQ(files.stale_temporaries({"EMPLFILE.INF"}).size(), 0u);
}

TEST(PosixFiles, OnlyTheFamilysTemporariesFromBeforeTheStartAreStale) {
  TempDir dir;
  dir.make_subdir("PRINTOUT");
  const std::string old_ones[] = {
      "FORCE.INF.crewtmp-Ab12Cd",     // a save's
      "force.inf.crewtmp-ZZZZZZ",     // in any letter case
      "EMPLFILE.BAK.crewtmp-x1y2z3",  // a backup's
      "roster.html.crewtmp-000000",   // a report's
  };
  // Apart from the newer one, these miss the naming by a detail: a stale name has ".crewtmp-"
  // followed by six letters or digits, while Ab12 has four characters, Ab-2Cd has a hyphen among
  // its six, and the others lack the marker or its hyphen.
  const std::string kept[] = {
      "FORCE.INF.crewtmp-NEW123",  // newer than the start: another program's, at work
      "FORCE.INF.tmpAb12Cd",       // not of the naming
      "FORCE.INF.crewtmp-Ab12",    // nor this
      "FORCE.INF.crewtmp-Ab-2Cd",  // nor this
      "FORCE.INF.crewtmpAb12Cd",   // nor this
  };
  dir.write("FORCE.INF", "x");
  for (const std::string& name : old_ones) dir.write(name, "part");
  for (const std::string& name : kept) dir.write(name, "part");
  dir.write("PRINTOUT/20261224-142501-001.pdf.crewtmp-Ab12Cd", "part");
  // This folder and the link below have names that fit and are made old enough further down, so
  // only their type keeps them from being listed or removed.
  dir.make_subdir("FORCE.INF.crewtmp-DIRxyz");  // a folder is never removed
  ::symlink("FORCE.INF", (dir.path() + "/TASK.INF.crewtmp-link00").c_str());  // nor a link
  // Sets both times of an entry relative to now, negative for the past. AT_SYMLINK_NOFOLLOW makes
  // it age the link itself; otherwise its target FORCE.INF would get the time instead.
  auto set_age = [&](const std::string& name, int seconds_from_now) {
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) + seconds_from_now;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, (dir.path() + "/" + name).c_str(), times, AT_SYMLINK_NOFOLLOW);
  };
  for (const std::string& name : old_ones) set_age(name, -3600);
  for (const std::string& name : kept) set_age(name, -3600);
  set_age("FORCE.INF.crewtmp-DIRxyz", -3600);
  set_age("TASK.INF.crewtmp-link00", -3600);
  set_age("PRINTOUT/20261224-142501-001.pdf.crewtmp-Ab12Cd", -3600);
  FakeFiles files(dir.path());
  // Set after the files object exists and a minute ahead, so this entry is newer than the start
  // whatever the clock's granularity. The loop above had made it an hour old like the rest, so
  // this call must stay after that loop.
  set_age("FORCE.INF.crewtmp-NEW123", 60);

  std::vector<std::string> expected;
  for (const std::string& name : old_ones) expected.push_back(dir.path() + "/" + name);
  std::sort(expected.begin(), expected.end());
  // Any name of the folder finds them; a folder's name ending in a
  // separator finds those in it.
  std::vector<std::string> found = files.stale_temporaries({"TASK.INF"});
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
  EXPECT_EQ(
      files.stale_temporaries({"PRINTOUT\\"}),
      std::vector<std::string>{dir.path() + "/PRINTOUT/20261224-142501-001.pdf.crewtmp-Ab12Cd"});
  std::vector<std::string> removed = files.remove_stale_temporaries({"FORCE.INF"});
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, expected);
  for (const std::string& name : old_ones) EXPECT_EQ(dir.read(name), std::nullopt) << name;
  for (const std::string& name : kept) EXPECT_EQ(dir.read(name), "part") << name;
  EXPECT_EQ(dir.read("FORCE.INF"), "x");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/TASK.INF.crewtmp-link00"));
  // Removing by FORCE.INF above cleared only that name's folder, so the temporary in PRINTOUT is
  // still there to be removed now.
  EXPECT_EQ(files.remove_stale_temporaries({"PRINTOUT\\"}).size(), 1u);
}

// The names of a workplace's files lead to a few folders, some by more
// than one name or drive: the temporaries of each are found once, and all
// of them go, those of every file of every folder.
TEST(PosixFiles, TheTemporariesOfManyNamesAreThoseOfTheirFoldersEachOnce) {
  TempDir dir;
  dir.make_subdir("DATA");
  dir.make_subdir("PRINTOUT");
  const std::vector<std::string> stale = {
      "DEFAULT.INF.crewtmp-Ab12Cd", "FORCE.INF.crewtmp-Ab12Cd", "DATA/EMPLFILE.INF.crewtmp-Ab12Cd",
      "DATA/TASK.INF.crewtmp-x9Y8z7", "PRINTOUT/20261224-142501-001.pdf.crewtmp-Ab12Cd"};
  std::vector<std::string> expected;
  for (const std::string& name : stale) {
    dir.write(name, "part");
    const std::string path = dir.path() + "/" + name;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - 3600;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    expected.push_back(path);
  }
  std::sort(expected.begin(), expected.end());
  // Drive B is the current drive's folder again, drive D its DATA.
  FakeFiles files(dir.path(), {{'B', dir.path()}, {'D', dir.path() + "/DATA"}});
  // Ten names lead to only three folders: the current one, DATA and PRINTOUT. None of the named
  // files exists, since a name serves here only to point to its folder.
  const std::vector<std::string> names = {
      "DEFAULT.INF", "JOBLIST.INF", "B:FORCE.INF",    "B:TASK.INF", "DATA\\EMPLFILE.INF",
      "D:TASK.INF",  "D:FORCE.INF", "DATA\\NONE.INF", "PRINTOUT\\", "B:PRINTOUT\\"};
  std::vector<std::string> found = files.stale_temporaries(names);
  std::sort(found.begin(), found.end());
  // The lists are compared whole, so a folder searched twice would show as repeated paths. The
  // paths also have to agree in form whichever drive led to the folder.
  EXPECT_EQ(found, expected);
  std::vector<std::string> removed = files.remove_stale_temporaries(names);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, expected);
  for (const std::string& name : stale) EXPECT_EQ(dir.read(name), std::nullopt) << name;
}

}  // namespace
}  // namespace crew
