/*
 * Checks the naming rules on plain text, without touching a disk. Each test starts from a fresh
 * Defaults, whose drive and subdirectory items are empty, and then sets item 5 (drive for
 * program), 7 (drive for data) or 8 (subdirectory for data). Several tests look at the names
 * before and after setting them, so the order of the steps matters. Where a file's existence
 * counts, a lambda answers in place of the file system.
 */
#include "data/file_names.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crew {
namespace {

// The letter case of the expected names is part of the check: "EMPLFILE.inf" for both programs,
// but FORCE.INF in small "inf" for CREWSET only. The two FORCE.INF rows also show that the
// subdirectory goes into CREWSET's name alone.
TEST(DataFileName, PerFileProgramAndDrives) {
  Defaults d;
  static const struct {
    DataFile file;
    LoaderForm form;
    const char* plain;  // items 7 and 8 empty
    const char* set;    // drive for data B:, subdirectory for data \CREW\, drive for program C:
  } cases[] = {
      {DataFile::kDefaults, LoaderForm::kCrewset, "DEFAULT.INF", "C:DEFAULT.INF"},
      {DataFile::kJobList, LoaderForm::kCrewlist, "JOBLIST.INF", "B:JOBLIST.INF"},
      {DataFile::kTasks, LoaderForm::kCrewset, "TASK.INF", "B:TASK.INF"},
      {DataFile::kFields, LoaderForm::kCrewset, "EMPLOYEE.INF", "B:EMPLOYEE.INF"},
      {DataFile::kEmployees, LoaderForm::kCrewset, "EMPLFILE.inf", "B:EMPLFILE.inf"},
      {DataFile::kEmployees, LoaderForm::kCrewlist, "EMPLFILE.inf", "B:EMPLFILE.inf"},
      {DataFile::kForce, LoaderForm::kCrewset, "FORCE.inf", "B:\\CREW\\FORCE.inf"},
      {DataFile::kForce, LoaderForm::kCrewlist, "FORCE.INF", "B:FORCE.INF"},
  };
  // Must run before the items are set below, since `plain` holds the names without any prefix.
  for (const auto& c : cases) {
    EXPECT_EQ(data_file_name(c.file, d, c.form), c.plain) << file_name(c.file);
  }
  d.set(5, "C:");
  d.set(7, "B:");
  d.set(8, "\\CREW\\");
  for (const auto& c : cases) {
    EXPECT_EQ(data_file_name(c.file, d, c.form), c.set) << file_name(c.file);
  }
}

TEST(DataFileName, CrewlistReadsTheWorkForceCrewsetKeeps) {
  // The two extremes of the file system: no file is there, or every file is.
  const auto nothing = [](std::string_view) { return false; };
  const auto everything = [](std::string_view) { return true; };
  Defaults d;
  d.set(7, "B:");
  // Even though every file exists here, the name stays on the data drive, because an empty
  // subdirectory rules out the other place.
  EXPECT_EQ(crewlist_force_name(d, everything), "B:FORCE.INF");  // no subdirectory set
  d.set(8, "\\CREW\\");
  EXPECT_EQ(crewlist_force_name(d, nothing), "B:FORCE.INF");
  EXPECT_EQ(crewlist_force_name(d, everything), "B:\\CREW\\FORCE.INF");
}

// Item 5 is set to show that it has no effect here: DEFAULT.INF stays without "C:", unlike under
// data_file_name.
TEST(DataFileName, TheToolsNameAFileInCapitals) {
  Defaults d;
  d.set(7, "B:");
  d.set(8, "DATA\\");
  d.set(5, "C:");
  EXPECT_EQ(workplace_file_name(DataFile::kDefaults, d), "DEFAULT.INF");
  EXPECT_EQ(workplace_file_name(DataFile::kEmployees, d), "B:EMPLFILE.INF");
  EXPECT_EQ(workplace_file_name(DataFile::kForce, d), "B:DATA\\FORCE.INF");
  EXPECT_EQ(display_name("B:DATA\\force.inf"), "B:DATA\\FORCE.INF");
  // A name that is no data file's keeps its small letters; only the six known names are put in
  // capitals.
  EXPECT_EQ(display_name("notes.txt"), "notes.txt");
  EXPECT_EQ(own_name("B:DATA\\force.inf"), "FORCE.INF");
  EXPECT_EQ(own_name("EMPLFILE.INF"), "EMPLFILE.INF");
  EXPECT_EQ(own_name("B:notes.txt"), "notes.txt");
  EXPECT_EQ(data_file_named("emplfile.INF"), DataFile::kEmployees);
  // A backup's name does not count as the data file itself; data_file_of_backup is the function
  // for those.
  EXPECT_EQ(data_file_named("EMPLFILE.BAK"), std::nullopt);
}

// The last case has a dot in the folder and none in the file's name: BAK must be added at the end,
// not put in place of "D\EMPLFILE".
TEST(BackupName, TheExtensionBecomesBak) {
  static const struct {
    const char* name;
    const char* backup;
  } cases[] = {
      {"FORCE.INF", "FORCE.BAK"},
      {"B:DATA\\FORCE.inf", "B:DATA\\FORCE.BAK"},
      {"B:DEFAULT.INF", "B:DEFAULT.BAK"},
      {"DATA.D\\EMPLFILE", "DATA.D\\EMPLFILE.BAK"},
  };
  for (const auto& c : cases) EXPECT_EQ(backup_name(c.name), c.backup) << c.name;
}

// Both kinds of name keep the drive and folder, so they lie beside the file they belong to.
TEST(LockAndHistoryNames, BesideTheFile) {
  EXPECT_EQ(lock_name("EMPLFILE.INF"), "EMPLFILE.LCK");
  EXPECT_EQ(lock_name("B:DATA\\FORCE.inf"), "B:DATA\\FORCE.LCK");
  EXPECT_EQ(history_folder("EMPLFILE.INF"), "HISTORY\\");
  EXPECT_EQ(history_folder("B:DATA\\FORCE.inf"), "B:DATA\\HISTORY\\");
}

TEST(SavedFileNames, EveryFolderOfDataFilesOnce) {
  Defaults d;
  // With items 7 and 8 empty the three folders are one, so the six names appear once each.
  EXPECT_EQ(saved_file_names(d).size(), 6u);
  d.set(7, "B:");
  d.set(8, "CREW\\");
  const std::vector<std::string> names = saved_file_names(d);
  // Three different folders now, the current directory, "B:" and "B:CREW\", times six files. Each
  // file is named in each folder, even where the programs do not keep it, as "B:CREW\DEFAULT.INF"
  // shows.
  EXPECT_EQ(names.size(), 18u);
  for (const char* n : {"FORCE.INF", "B:FORCE.INF", "B:CREW\\FORCE.INF", "B:CREW\\DEFAULT.INF"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  }
}

TEST(WorkplaceHistories, OneBesideEachFolderOfDataFiles) {
  Defaults d;
  std::vector<HistoryPlace> h = workplace_histories(d);
  // ASSERT rather than EXPECT, because the lines after it index into `h` and must not run if it is
  // shorter.
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].folder, "HISTORY\\");
  EXPECT_EQ(h[0].files.size(), 6u);
  // DEFAULT.INF where the programs read it, the others on the data drive,
  // FORCE.INF in its subdirectory: three histories.
  d.set(7, "B:");
  d.set(8, "CREW\\");
  h = workplace_histories(d);
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].folder, "HISTORY\\");
  EXPECT_EQ(h[0].files, std::vector<DataFile>{DataFile::kDefaults});
  EXPECT_EQ(h[1].folder, "B:HISTORY\\");
  EXPECT_EQ(h[1].files, (std::vector<DataFile>{DataFile::kJobList, DataFile::kTasks,
                                               DataFile::kFields, DataFile::kEmployees}));
  // JOBLIST.INF comes first in kDataFiles among the files on the data drive, so it gives the place
  // its name.
  EXPECT_EQ(h[1].beside, "B:JOBLIST.INF");
  EXPECT_EQ(h[2].folder, "B:CREW\\HISTORY\\");
  EXPECT_EQ(h[2].beside, "B:CREW\\FORCE.INF");
}

}  // namespace
}  // namespace crew
