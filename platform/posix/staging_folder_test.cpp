/*
 * Checks staging folders against real temporary directories, from making one to finishing one that
 * was cut short. The first tests drive a live StagingFolder through removal, renaming and moving
 * file by file, and look at what its destructor leaves. The later ones build the leftovers of a
 * killed process by hand, set them an hour back so that they count as stale, then find them with
 * cut_staging_folders and, for the journal cases, complete them with finish_cut_staging.
 */
#include "platform/posix/staging_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/posix/host_directory.h"

namespace crew {
namespace {

std::set<std::string> names_in(const std::string& dir) {
  const std::vector<std::string> names = list_directory(dir);
  return {names.begin(), names.end()};
}

// Sets the times one hour back, before this test program started, which is what makes an entry
// stale. Making an entry in a folder renews the folder's modification time, so call this after the
// folder is filled.
void age(const std::string& path) {
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - 3600;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(StagingFolder, IsRemovedUnlessPutInPlaceAndRenamedIntoAnEmptyFolderWithItsModeAndGroup) {
  TempDir tmp;
  const std::string target = tmp.path() + "/w";
  {
    // The inner block ends this staging folder's life without putting it in place, so its
    // destructor must remove it together with A.INF.
    StagingFolder staging(target);
    ASSERT_TRUE(staging.ok());
    // TempDir takes paths relative to its own root, so only the last part of the staging path is
    // passed on.
    tmp.write(std::filesystem::path(staging.path()).filename().string() + "/A.INF", "a");
  }
  EXPECT_EQ(names_in(tmp.path()), std::set<std::string>{}) << "removed with what it held";

  tmp.make_subdir("w");
  ::chmod(target.c_str(), 02750);
  struct stat st {};
  ::stat(target.c_str(), &st);
  // The target now exists but is empty, which rename() accepts as a folder to replace. Its mode
  // 02750 carries the set-group-ID bit, so the check below also shows that the bit outlives the
  // change of group.
  StagingFolder staging(target);
  tmp.write(std::filesystem::path(staging.path()).filename().string() + "/A.INF", "a");
  ASSERT_EQ(staging.rename_into_place(st.st_mode & 07777, st.st_gid), 0);
  EXPECT_EQ(names_in(tmp.path()), std::set<std::string>{"w"});
  EXPECT_EQ(tmp.read("w/A.INF"), "a");
  struct stat now {};
  ::stat(target.c_str(), &now);
  EXPECT_EQ(now.st_mode & 07777, 02750u);
  EXPECT_EQ(now.st_gid, st.st_gid);
}

TEST(StagingFolder, AFolderThatHoldsSomethingIsNotReplacedAndTakesTheFilesOneByOne) {
  TempDir tmp;
  const std::string target = tmp.make_subdir("w");
  tmp.write("w/notes.txt", "kept");
  StagingFolder staging(target);
  const std::string staged = std::filesystem::path(staging.path()).filename().string();
  tmp.write(staged + "/A.INF", "a");
  tmp.write(staged + "/B.INF", "b");
  // The failed rename leaves the staging folder and its files where they were, so the same object
  // can go on to move_into_place.
  EXPECT_EQ(staging.rename_into_place(0755, std::nullopt), ENOTEMPTY);
  EXPECT_EQ(staging.move_into_place({"A.INF", "B.INF"}), "");
  EXPECT_EQ(names_in(target), (std::set<std::string>{"A.INF", "B.INF", "notes.txt"}));
  EXPECT_EQ(names_in(tmp.path()), std::set<std::string>{"w"}) << "the staging folder is gone";
}

// A.INF goes in first, then B.INF meets the file already there, and A.INF is moved back out. The
// target must end with its own B.INF alone, and the end of the block removes the staging folder.
TEST(StagingFolder, AMoveThatCannotGoOnIsBackedOutAndNeverWritesOverAFile) {
  TempDir tmp;
  const std::string target = tmp.make_subdir("w");
  tmp.write("w/B.INF", "theirs");
  {
    StagingFolder staging(target);
    const std::string staged = std::filesystem::path(staging.path()).filename().string();
    tmp.write(staged + "/A.INF", "a");
    tmp.write(staged + "/B.INF", "b");
    const std::string problem = staging.move_into_place({"A.INF", "B.INF"});
    EXPECT_NE(problem.find(target + "/B.INF cannot be written: File exists"), std::string::npos)
        << problem;
  }
  EXPECT_EQ(names_in(target), std::set<std::string>{"B.INF"});
  EXPECT_EQ(tmp.read("w/B.INF"), "theirs");
  EXPECT_EQ(names_in(tmp.path()), std::set<std::string>{"w"});
}

// A staging folder cut short, as a process killed at some moment leaves
// one: its files, its journal (or none), and what the target holds.
TEST(FinishCutStaging, MovesInWhatTheJournalNamesAndTheFolderStillHolds) {
  // Each row is one moment of the cut: what the two folders hold beforehand, then the target's
  // names and the moved and dropped lists expected afterwards.
  static const struct {
    const char* what;
    bool journal;
    std::vector<std::string> staged;  // the files the staging folder holds
    std::vector<std::string> in_target;
    bool linked;  // A.INF linked into the target already, its staged name not yet removed
    std::set<std::string> after;
    std::vector<std::string> moved;
    std::vector<std::string> dropped;
  } cases[] = {
      {"cut before the first move",
       true,
       {"A.INF", "B.INF"},
       {},
       false,
       {"A.INF", "B.INF"},
       {"A.INF", "B.INF"},
       {}},
      {"cut after the first move",
       true,
       {"B.INF"},
       {"A.INF"},
       false,
       {"A.INF", "B.INF"},
       {"B.INF"},
       {}},
      {"cut between a link and the removal of the old name",
       true,
       {"A.INF", "B.INF"},
       {},
       true,
       {"A.INF", "B.INF"},
       {"A.INF", "B.INF"},
       {}},
      {"another program's file in the way",
       true,
       {"A.INF", "B.INF"},
       {"B.INF"},
       false,
       {"A.INF", "B.INF"},
       {"A.INF"},
       {"B.INF"}},
      {"cut before the journal", false, {"A.INF", "B.INF"}, {}, false, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    const std::string target = tmp.make_subdir("w");
    const std::string staged = tmp.make_subdir("w.crewtmp-Ab12Cd");
    for (const std::string& n : c.staged) tmp.write("w.crewtmp-Ab12Cd/" + n, "sample " + n);
    for (const std::string& n : c.in_target) tmp.write("w/" + n, "theirs " + n);
    // Both names now lead to one inode. The move finds the name taken, sees that it is the same
    // file, and counts it as moved, not dropped.
    if (c.linked) ::link((staged + "/A.INF").c_str(), (target + "/A.INF").c_str());
    // The journal names both files in each journalled case, even where A.INF has already left the
    // staging folder. Such a name is skipped, so the second case reports only B.INF as moved.
    if (c.journal) tmp.write("w.crewtmp-Ab12Cd/.journal", "A.INF\nB.INF\n");
    age(staged);
    const std::vector<CutStaging> cut = cut_staging_folders(target);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].journal, c.journal);
    const FinishedStaging done = finish_cut_staging(cut[0], target);
    EXPECT_EQ(done.problem, "");
    EXPECT_EQ(done.moved, c.moved);
    EXPECT_EQ(done.dropped, c.dropped);
    EXPECT_EQ(names_in(target), c.after);
    // The staging folder must be gone in each case, with a journal or without.
    EXPECT_EQ(names_in(tmp.path()), std::set<std::string>{"w"});
    // A dropped file must leave the target's own content untouched, so the text is compared as
    // well as the name.
    if (!c.dropped.empty()) {
      EXPECT_EQ(tmp.read("w/B.INF"), "theirs B.INF");
    }
  }
}

// Each entry but the first fails one condition: w.crewtmp-new001 is not aged, x.crewtmp-old002
// belongs to another target, and w.crewtmp-file01 is aged but is a regular file.
TEST(CutStagingFolders, AreTheStaleFoldersOfTheTargetOnly) {
  TempDir tmp;
  const std::string target = tmp.make_subdir("w");
  for (const char* name : {"w.crewtmp-old001", "w.crewtmp-new001", "x.crewtmp-old002"}) {
    tmp.make_subdir(name);
  }
  tmp.write("w.crewtmp-file01", "a file is not a staging folder");
  for (const char* name : {"w.crewtmp-old001", "x.crewtmp-old002", "w.crewtmp-file01"}) {
    age(tmp.path() + "/" + name);
  }
  const std::vector<CutStaging> cut = cut_staging_folders(target);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].path, tmp.path() + "/w.crewtmp-old001");
}

}  // namespace
}  // namespace crew
