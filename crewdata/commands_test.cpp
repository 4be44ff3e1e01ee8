/*
 * Tests the tool through its arguments, its output streams and its exit status, on real temporary
 * folders. A test that needs a workplace makes its own TempDir, so none depends on another, and
 * begins with init, whose sample is the sound state that later steps damage, export or import
 * over. Within such a test the runs build on each other, and their order matters.
 */
#include "crewdata/commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <sstream>

#include "crewdata/tool_test_rig.h"
#include "platform/fake/fakes.h"
#include "platform/fake/fault_files.h"
#include "platform/posix/posix_files.h"
#include "tests/support/not_regular_file.h"

namespace crew::crewdata {
namespace {

// Takes the arguments by value so that a test can give them as a braced list. Without files_of the
// tool gets null, the default of run_crewdata too.
ToolRun run(std::vector<std::string> args, const std::string& input = "",
            const FilesOfFolder& files_of = nullptr) {
  return run_tool(args, input, files_of);
}

// The help rows look for the synopses that command_help builds, required parts bare and optional
// ones in brackets. The rest are refused: by run_command, by parse_command, or by the command's
// own look at its FILE or DIR.
TEST(Commands, HelpAndWrongUse) {
  static const struct {
    std::vector<std::string> args;
    int status;
    const char* says;  // on standard output for status 0, on standard error otherwise
  } cases[] = {
      {{"--help"}, kExitOk, "crewdata init DIR"},
      {{"-h"}, kExitOk, "crewdata import FILE [--from IN]"},
      {{"--help"}, kExitOk, "crewdata check [DIR] [--fix]"},
      {{"check", "a", "b"}, kExitCannotRead, "check takes at most one folder"},
      {{"check", "--mend"}, kExitCannotRead, "unexpected \"--mend\""},
      {{}, kExitCannotRead, "a command is missing"},
      {{"frobnicate"}, kExitCannotRead, "unknown command \"frobnicate\""},
      {{"init"}, kExitCannotRead, "init takes one folder"},
      {{"export", "NOTES.TXT"}, kExitCannotRead, "is not one of the six data files"},
      {{"export", "FORCE.INF", "--to"}, kExitCannotRead, "unexpected \"--to\""},
      {{"check", "/no/such/folder"}, kExitCannotRead, "is not a folder that can be read"},
  };
  for (const auto& c : cases) {
    ToolRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.says;
    EXPECT_TRUE(has(c.status == kExitOk ? r.out : r.err, c.says)) << r.out << r.err;
  }
}

// What programs cut short left, of every kind: the temporaries of a save,
// of a backup, of a report written into the folder, of a PDF printout, and
// the staging folder of an init cut short, from an hour before.
TEST(Commands, CheckNamesWhatProgramsCutShortLeftAndCheckFixRemovesIt) {
  TempDir tmp;
  ASSERT_EQ(run({"init", tmp.path() + "/w"}).status, kExitOk);
  const char* const left[] = {
      "w/FORCE.INF.crewtmp-Ab12Cd",   "w/EMPLFILE.BAK.crewtmp-Cd34Ef",
      "w/roster.html.crewtmp-Ef56Gh", "w/PRINTOUT/20261224-142501-001.pdf.crewtmp-Gh78Ij",
      "w.crewtmp-Ij90Kl/DEFAULT.INF",
  };
  tmp.make_subdir("w/PRINTOUT");
  tmp.make_subdir("w.crewtmp-Ij90Kl");
  for (const char* name : left) tmp.write(name, "part");
  // The times are set back after all the writing, since making a file also renews the time of its
  // folder. The staging folder therefore gets its own setting, after the file in it.
  timespec hour_ago[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  for (const char* name : left) {
    const std::string path = tmp.path() + "/" + name;
    ::utimensat(AT_FDCWD, path.c_str(), hour_ago, 0);
  }
  ::utimensat(AT_FDCWD, (tmp.path() + "/w.crewtmp-Ij90Kl").c_str(), hour_ago, 0);

  const ToolRun check = run({"check", tmp.path() + "/w"});
  EXPECT_EQ(check.status, kExitProblems);
  EXPECT_TRUE(has(check.out, "FORCE.INF.crewtmp-Ab12Cd: left behind in " + tmp.path() +
                                 "/w by a program cut short while it wrote FORCE.INF: the "
                                 "programs remove it when they start, and so does crewdata "
                                 "check --fix"))
      << check.out;
  for (const char* name : {"EMPLFILE.BAK.crewtmp-Cd34Ef", "roster.html.crewtmp-Ef56Gh",
                           "20261224-142501-001.pdf.crewtmp-Gh78Ij"}) {
    EXPECT_TRUE(has(check.out, name)) << name << "\n" << check.out;
  }
  EXPECT_TRUE(has(check.out, tmp.path() + "/w.crewtmp-Ij90Kl: left by an init of " + tmp.path() +
                                 "/w that was cut short: the next crewdata init or crewdata "
                                 "check --fix removes it"))
      << check.out;
  // Four temporaries under w and the staging folder, which counts once: the DEFAULT.INF in it is
  // not a problem of its own.
  EXPECT_TRUE(has(check.out, "5 problems in")) << check.out;

  // Status 0 shows that the check runs on the folder as the fix left it; otherwise the five
  // problems would still give 1.
  const ToolRun fix = run({"check", "--fix", tmp.path() + "/w"});
  EXPECT_EQ(fix.status, kExitOk) << fix.out << fix.err;
  EXPECT_TRUE(has(fix.out, "Removed " + tmp.path() +
                               "/w/FORCE.INF.crewtmp-Ab12Cd, left by a "
                               "program that was cut short."))
      << fix.out;
  EXPECT_TRUE(has(fix.out, "Removed " + tmp.path() + "/w.crewtmp-Ij90Kl, left by an init of"))
      << fix.out;
  EXPECT_TRUE(has(fix.out, "No problems in")) << fix.out;
  for (const char* name : left) {
    EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/" + name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/w.crewtmp-Ij90Kl"));
}

// A huge EMPLFILE.INF (2 MiB of one byte, 16,384 records): the check says
// a few findings of it and counts the rest, the export refuses it, and an
// import puts a roster in its place.
TEST(Commands, AHugeEmployeeFileIsCheckedBrieflyNotExportedAndImportedOver) {
  TempDir tmp;
  ASSERT_EQ(run({"init", tmp.path() + "/w"}).status, kExitOk);
  const std::string w = tmp.path() + "/w";
  // Taken while the roster is still sound; it is the input of the import at the end.
  const ToolRun csv = run({"export", w + "/EMPLFILE.INF"});
  ASSERT_EQ(csv.status, kExitOk);
  tmp.write("w/EMPLFILE.INF", std::string(2 * 1024 * 1024, 'x'));

  const ToolRun check = run({"check", w});
  EXPECT_EQ(check.status, kExitProblems);
  // A line for each of the 1,000 records read, with the 12 characters of EMPLFILE.INF and a line
  // end, would already take 13,000.
  EXPECT_LT(check.out.size(), 12000u) << check.out;
  EXPECT_TRUE(has(check.out, "EMPLFILE.INF: 16,384 records: the check reads the first 1,000"))
      << check.out;
  EXPECT_TRUE(has(check.out, "\nEMPLFILE.INF: and ")) << check.out;
  EXPECT_TRUE(has(check.out, " more\n")) << check.out;

  const ToolRun exported = run({"export", w + "/EMPLFILE.INF"});
  EXPECT_EQ(exported.status, kExitProblems);
  EXPECT_TRUE(has(exported.err, "16,384 records, more than the 1,000 that crewdata reads"))
      << exported.err;

  // Without --from the CSV comes from standard input. The file it goes into is one that export has
  // just refused, and that must not stop the import.
  const ToolRun imported = run({"import", w + "/EMPLFILE.INF"}, csv.out);
  EXPECT_EQ(imported.status, kExitOk) << imported.err;
  EXPECT_EQ(run({"check", w}).status, kExitOk);
}

// Opening a pipe for reading normally waits until a writer comes, so a check that simply opened
// the file would hang here. A new workplace is made for each pairing of kind and name, as the
// thing put in place spoils it.
TEST(Commands, CheckNamesAFifoOrAFolderInPlaceOfADataFileAtOnce) {
  for (NotRegular kind : kNotRegularKinds) {
    for (const char* name :
         {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
      SCOPED_TRACE(std::string(kind_name(kind)) + " as " + name);
      TempDir tmp;
      ASSERT_EQ(run({"init", tmp.path() + "/w"}).status, kExitOk);
      ASSERT_TRUE(put_in_place_of(tmp, std::string("w/") + name, kind));
      ToolRun check = run({"check", tmp.path() + "/w"});
      EXPECT_EQ(check.status, kExitCannotRead);
      EXPECT_TRUE(has(check.out, std::string(name) +
                                     ", not a regular file (a folder, a pipe or a device): "
                                     "\"Path/File access error\""))
          << check.out;
    }
  }
}

// One workplace is carried through all the steps, so each depends on what the ones before it left
// in FORCE.INF, FORCE.BAK and force.csv.
TEST(Commands, InitCheckExportImport) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/w";
  ToolRun init = run({"init", dir});
  ASSERT_EQ(init.status, kExitOk) << init.err;

  ToolRun again = run({"init", dir});
  EXPECT_EQ(again.status, kExitProblems);
  for (const char* f :
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
    EXPECT_TRUE(has(again.err, std::string(f) + ": already there")) << again.err;
  }

  ToolRun check = run({"check", dir});
  EXPECT_EQ(check.status, kExitOk) << check.out;
  EXPECT_TRUE(has(check.out, "No problems")) << check.out;

  ToolRun exported = run({"export", dir + "/force.inf"});
  ASSERT_EQ(exported.status, kExitOk) << exported.err;
  // rfind from position 0 can only match at the start, so this tests how the CSV begins.
  EXPECT_EQ(exported.out.rfind("\"task\",\"name\"\r\n\"1\",\"Receiving dock\"\r\n", 0), 0u);

  // Also records the base that the merging import below is compared with; the export to standard
  // output recorded none.
  ToolRun to_file = run({"export", dir + "/FORCE.INF", "--to", tmp.path() + "/force.csv"});
  EXPECT_EQ(to_file.status, kExitOk);
  EXPECT_EQ(*tmp.read("force.csv"), exported.out);

  ToolRun refused = run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"1\"\r\n\"40\"\r\n");
  EXPECT_EQ(refused.status, kExitProblems);
  EXPECT_TRUE(has(refused.err, "task 40 is not in TASK.INF")) << refused.err;
  EXPECT_TRUE(has(refused.err, "FORCE.INF was left as it was")) << refused.err;

  ToolRun from_stdin = run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"1\"\r\n\"15\"\r\n");
  EXPECT_EQ(from_stdin.status, kExitOk) << from_stdin.err;
  EXPECT_EQ(*tmp.read("w/FORCE.INF"), "\"es\"\r\n");

  // What was changed since the export stays: the CSV changed nothing.
  ToolRun merged = run({"import", dir + "/FORCE.INF", "--from", tmp.path() + "/force.csv"});
  EXPECT_EQ(merged.status, kExitOk) << merged.err;
  EXPECT_TRUE(has(merged.out, "FORCE.INF: nothing changes\nNothing was written.\n")) << merged.out;
  EXPECT_EQ(*tmp.read("w/FORCE.INF"), "\"es\"\r\n");

  // The same CSV as in the run before, but --replace sets the base aside, so the tasks of the
  // export come back and the file of tasks 1 and 15 becomes the backup.
  ToolRun from_file =
      run({"import", dir + "/FORCE.INF", "--from", tmp.path() + "/force.csv", "--replace"});
  EXPECT_EQ(from_file.status, kExitOk) << from_file.err;
  EXPECT_TRUE(has(from_file.out, "Wrote ")) << from_file.out;
  EXPECT_TRUE(has(from_file.out, "Kept the old file as " + dir + "/FORCE.BAK.\n")) << from_file.out;
  EXPECT_EQ(*tmp.read("w/FORCE.BAK"), "\"es\"\r\n");

  ToolRun missing = run({"import", dir + "/FORCE.INF", "--from", tmp.path() + "/none.csv"});
  EXPECT_EQ(missing.status, kExitCannotRead);

  // The first line, 9, is followed by nine values, and the fourth of them, "Y", is the one
  // reported as item 4.
  tmp.write("w/DEFAULT.INF",
            "9\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"Y\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"n\"\r\n");
  ToolRun problem = run({"check", dir});
  EXPECT_EQ(problem.status, kExitProblems);
  EXPECT_TRUE(has(problem.out, "DEFAULT.INF, item 4 (Sound): \"Y\" means no")) << problem.out;
  EXPECT_TRUE(has(problem.out, "1 problem in ")) << problem.out;
}

// The backup that an import keeps is the one name the family gives it, and
// export reads it as the file it was: an export of EMPLFILE.BAK is the export
// of the file before the import.
TEST(Commands, ABackupIsExportedAsTheFileItKept) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/w";
  ASSERT_EQ(run({"init", dir}).status, kExitOk);
  // No import has been made yet, so there is no backup to read; this is a refusal, status 1, and
  // not a file that cannot be read.
  ToolRun missing = run({"export", dir + "/EMPLFILE.BAK"});
  EXPECT_EQ(missing.status, kExitProblems);
  EXPECT_TRUE(has(missing.err, "EMPLFILE.BAK: missing: no save has kept an old EMPLFILE.INF yet"))
      << missing.err;
  const ToolRun before = run({"export", dir + "/EMPLFILE.INF"});
  ASSERT_EQ(before.status, kExitOk);
  std::string changed = before.out;
  // "CARTER, DONALD" is 14 characters long. If the sample had no such name, find would give npos
  // and replace would throw.
  changed.replace(changed.find("CARTER, DONALD"), 14, "CARTER, DONNA");
  ASSERT_EQ(run({"import", dir + "/EMPLFILE.INF"}, changed).status, kExitOk);
  ToolRun backup = run({"export", dir + "/emplfile.bak"});
  EXPECT_EQ(backup.status, kExitOk) << backup.err;
  EXPECT_EQ(backup.out, before.out);
  EXPECT_EQ(run({"export", dir + "/EMPLFILE.INF"}).out, changed);
  ToolRun other = run({"export", dir + "/NOTES.BAK"});
  EXPECT_EQ(other.status, kExitCannotRead);
  EXPECT_TRUE(has(other.err, "is not one of the six data files or their backups")) << other.err;
}

// A workplace folder's files on the disk, but no DOS name leads to a host
// path, so that Files::host_path ends in the standard error stop.
class NoHostPaths : public FaultFiles {
 public:
  // The base is built first and takes *files while the parameter still owns it; only then does
  // ownership move into files_, which leaves the object itself at the same address.
  explicit NoHostPaths(std::unique_ptr<Files> files)
      : FaultFiles(*files), files_(std::move(files)) {}
  Result<std::string, FileFault> try_host_path(std::string_view dos_name) override {
    return FileFault{"Path not found", std::string(dos_name)};
  }

 private:
  // Owns the files that the base was given, which would otherwise end with the constructor.
  std::unique_ptr<Files> files_;
};

TEST(Commands, AStandardErrorStopEndsTheToolWithItsMessageAndStatus2) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/w";
  ASSERT_EQ(run({"init", dir}).status, kExitOk);
  // The import is done; naming the files it wrote is what stops.
  ToolRun r = run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"1\"\r\n\"15\"\r\n",
                  [](const std::string& folder) -> std::unique_ptr<Files> {
                    return std::make_unique<NoHostPaths>(
                        std::make_unique<PosixFiles>(folder, process_environment()));
                  });
  EXPECT_EQ(r.status, kExitCannotRead);
  // do_import asks for the path of the backup before that of the written file, so FORCE.BAK is the
  // name in the message.
  EXPECT_EQ(r.err, "crewdata: Path not found (FORCE.BAK)\n");
  // The text do_import had gathered was not sent yet.
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace crew::crewdata
