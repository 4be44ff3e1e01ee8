/*
 * Checks program lookup, refusal and process replacement against real files, links and child
 * processes. The fixture builds a program folder and a mapped drive in a temporary directory, and
 * the lookup tests run tables of DOS names against them. The remaining tests use the running test
 * executable or a small script, since those behaviours depend on the real process.
 */
#include "platform/posix/exec_program_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

// Lays out two roots: bin is the program folder and bdrive is what the tests map as drive B.
// Entries differ in case and in ".exe" so that each matching rule has a file to find.
struct ProgramLookupTest : ::testing::Test {
  ProgramLookupTest() {
    bin = dir.make_subdir("bin");
    drive_b = dir.make_subdir("bdrive");
    dir.make_subdir("bdrive/Progs");
    program("bin/crewset");
    program("bin/Schedule.EXE");
    // These two names differ only in case, so the fixture needs a file system that tells them
    // apart.
    program("bin/twice");
    program("bin/TWICE");
    dir.make_subdir("bin/crewlist");  // a directory is no program
    dir.write("bin/notes", "text");   // nor is a file that cannot be run
    program("bdrive/Progs/crewset.exe");
    program("bdrive/schedule");
  }

  // The execute bits are what make the file a program to the lookup; its content is never run by
  // the fixture's tests.
  void program(const std::string& name) {
    dir.write(name, "#!/bin/sh\n");
    ::chmod((dir.path() + "/" + name).c_str(), 0755);
  }

  ExecProgramRunner runner_with(std::map<std::string, std::string> vars) {
    // The lambda keeps its own copy of the map, so the returned runner does not depend on the
    // argument's lifetime. A variable missing from the map gives nullopt, which means the drive is
    // not mapped.
    return ExecProgramRunner(
        [vars](const std::string& name) -> std::optional<std::string> {
          auto it = vars.find(name);
          if (it == vars.end()) return std::nullopt;
          return it->second;
        },
        bin);
  }

  TempDir dir;
  std::string bin;
  std::string drive_b;
};

TEST_F(ProgramLookupTest, FindsProgramsRegardlessOfCaseWithOrWithoutExe) {
  ExecProgramRunner runner = runner_with({{"CREW_DRIVE_B", drive_b}});
  struct {
    const char* name;
    std::optional<std::string> found;  // relative to the test directory
  } cases[] = {
      {"CREWSET", "bin/crewset"},
      {"crewset.exe", "bin/crewset"},
      {"SCHEDULE", "bin/Schedule.EXE"},
      {"schedule.exe", "bin/Schedule.EXE"},
      {"TWICE", "bin/TWICE"},  // the exact entry wins over one equal regardless of case
      {"twice", "bin/twice"},
      {"CREWLIST", std::nullopt},
      {"NOTES", std::nullopt},
      {"MISSING", std::nullopt},
      {"", std::nullopt},
      {"B:SCHEDULE", "bdrive/schedule"},
      {"b:\\progs\\CREWSET", "bdrive/Progs/crewset.exe"},
      {"B:CREWSET", std::nullopt},  // not in the drive's own directory
      {"B:\\NODIR\\CREWSET", std::nullopt},
      {"C:CREWSET", std::nullopt},  // drive C is not mapped
      {"B:", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::string> want;
    // The expected path uses the spelling of the directory entry, not of the name asked for:
    // "SCHEDULE" must give "bin/Schedule.EXE".
    if (c.found) want = dir.path() + "/" + *c.found;
    EXPECT_EQ(runner.find_program(c.name), want) << c.name;
  }
}

TEST_F(ProgramLookupTest, ADriveMappedToNothingUsableFindsNothing) {
  // The three targets are an empty value, a directory that does not exist and a regular file.
  for (const std::string& target : {std::string(), dir.path() + "/nowhere", bin + "/notes"}) {
    ExecProgramRunner runner = runner_with({{"CREW_DRIVE_B", target}});
    EXPECT_EQ(runner.find_program("B:SCHEDULE"), std::nullopt) << "CREW_DRIVE_B=" << target;
  }
}

TEST_F(ProgramLookupTest, NamesThatLeadOutsideTheProgramFolderOrTheirDriveAreRefused) {
  // A program beside the install folder, and links that lead to it.
  dir.make_subdir("evil");
  // This is a real executable, so a lookup that followed one of the names below out of the folder
  // would find it.
  program("evil/schedule");
  ASSERT_EQ(::symlink((dir.path() + "/evil").c_str(), (bin + "/out").c_str()), 0);
  ASSERT_EQ(::symlink((dir.path() + "/evil").c_str(), (drive_b + "/Out").c_str()), 0);
  dir.make_subdir("bin/sub");
  program("bin/sub/schedule");
  // Program files that are links: to one elsewhere, and to one beside them.
  ASSERT_EQ(::symlink((dir.path() + "/evil/schedule").c_str(), (bin + "/crewlist2").c_str()), 0);
  ASSERT_EQ(::symlink((dir.path() + "/evil/schedule").c_str(), (drive_b + "/crewlist").c_str()), 0);
  // This link stays inside bin, which shows that links as such are not refused, only those that
  // lead out.
  ASSERT_EQ(::symlink((bin + "/crewset").c_str(), (bin + "/sub/crewset").c_str()), 0);
  ExecProgramRunner runner = runner_with({{"CREW_DRIVE_B", drive_b}});
  // The ".." cases turn on where the name ends up: SUB\..\SCHEDULE goes down one and up one, back
  // to the program folder, and is allowed; SUB\..\..\evil\SCHEDULE goes up once more and is
  // refused.
  static const struct {
    const char* name;
    const char* refused;  // the reason, or nullptr when the name may be run
  } cases[] = {
      {R"(..\evil\SCHEDULE)", "the name leads outside the folder of the programs"},
      {R"(..\..\evil\SCHEDULE)", "the name leads outside the folder of the programs"},
      {R"(SUB\..\..\evil\SCHEDULE)", "the name leads outside the folder of the programs"},
      {R"(OUT\SCHEDULE)", "the name leads outside the folder of the programs"},
      {R"(B:..\evil\SCHEDULE)", "the name leads outside the folder of its drive"},
      {R"(B:OUT\SCHEDULE)", "the name leads outside the folder of its drive"},
      {"CREWLIST2", "the program file is a link that leads outside the folder of the programs"},
      {"B:CREWLIST", "the program file is a link that leads outside the folder of its drive"},
      {R"(SUB\CREWSET)", nullptr},  // a link within the folder of the programs
      {R"(SUB\SCHEDULE)", nullptr},
      {R"(SUB\..\SCHEDULE)", nullptr},
      {R"(\SUB\SCHEDULE)", nullptr},
      {R"(B:\SCHEDULE)", nullptr},
  };
  for (const auto& c : cases) {
    std::optional<std::string> refused = runner.refusal(c.name);
    EXPECT_EQ(refused, c.refused ? std::optional<std::string>(c.refused) : std::nullopt) << c.name;
    if (c.refused) {
      // Refusal must hold in the lookup too, for a caller that never asks for the reason.
      EXPECT_EQ(runner.find_program(c.name), std::nullopt) << c.name;
    }
  }
  // An allowed name still resolves, so the empty results above do not come from a lookup that
  // finds nothing at all.
  EXPECT_EQ(runner.find_program(R"(SUB\SCHEDULE)"), bin + "/sub/schedule");
}

TEST(ExecProgramRunner, ABareNameIsLookedUpBesideTheRunningExecutable) {
  std::string self(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
  ASSERT_GT(n, 0);
  self.resize(static_cast<std::size_t>(n));
  const std::string name = self.substr(self.rfind('/') + 1);
  std::string upper = name;
  // toupper() is defined only for unsigned char values and EOF, so a plain char that may be
  // negative is converted first.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(executable_directory(), self.substr(0, self.rfind('/')));
  // No program folder is given, so the default, executable_directory(), is what this lookup tests.
  ExecProgramRunner runner([](const std::string&) { return std::nullopt; });
  EXPECT_EQ(runner.find_program(upper), self);
}

TEST(ExecProgramRunner, ReplacesTheProcessWithTheProgramAloneWithoutArguments) {
  TempDir dir;
  const std::string script = dir.path() + "/next";
  const std::string out = dir.path() + "/argv";
  // The script records its argument count and its own path, which shows what the new process
  // received.
  dir.write("next", "#!/bin/sh\necho \"$# $0\" > " + out + "\n");
  ::chmod(script.c_str(), 0755);
  ExecProgramRunner runner([](const std::string&) { return std::nullopt; }, dir.path());
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // Only the child replaces itself. Should that fail, _exit(127) ends it at once, so it does not
  // go on to run the rest of the tests as a second copy.
  if (pid == 0) {
    runner.replace_process(script);
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A count of 0 means that nothing followed argv[0].
  EXPECT_EQ(dir.read("argv"), "0 " + script + "\n");
}

TEST(ExecProgramRunner, AFailedReplacementReturnsTheReason) {
  TempDir dir;
  dir.write("plain", "not a program");
  ExecProgramRunner runner([](const std::string&) { return std::nullopt; }, dir.path());
  // replace_process() returns here because execv() failed, so the test process itself goes on. The
  // first path does not exist; the second exists but lacks execute permission.
  EXPECT_EQ(runner.replace_process(dir.path() + "/missing"), ENOENT);
  EXPECT_EQ(runner.replace_process(dir.path() + "/plain"), EACCES);
}

}  // namespace
}  // namespace crew
