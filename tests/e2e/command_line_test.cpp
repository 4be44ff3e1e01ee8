// Every program and tool on the command line, without a terminal (standard
// input from /dev/null): --help and --version answer with exit status 0, an
// argument that is not understood is wrong use with exit status 2.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_command.h"

namespace crew {
namespace {

const struct Executable {
  const char* name;
  const char* path;
  bool screen;  // a full-screen program, not a tool
} kExecutables[] = {
    {"crewset", CREW_CREWSET_PROGRAM, true},   {"crewlist", CREW_CREWLIST_PROGRAM, true},
    {"schedule", CREW_SCHEDULE_PROGRAM, true}, {"crewdata", CREW_CREWDATA_PROGRAM, false},
    {"crewrun", CREW_CREWRUN_PROGRAM, false},  {"crewprint", CREW_CREWPRINT_PROGRAM, false},
};

TEST(CommandLine, HelpAndVersionWithoutATerminal) {
  for (const Executable& e : kExecutables) {
    SCOPED_TRACE(e.name);
    const CommandResult help = run_command({e.path, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: " + std::string(e.name), 0), 0u) << help.output;
    EXPECT_NE(help.output.find("Exit status"), std::string::npos) << help.output;
    const CommandResult version = run_command({e.path, "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string(e.name) + " (work-force scheduler) " CREW_VERSION "\n");
  }
}

TEST(CommandLine, AnArgumentNotUnderstoodIsWrongUse) {
  for (const Executable& e : kExecutables) {
    SCOPED_TRACE(e.name);
    const CommandResult r = run_command({e.path, "--frobnicate"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("Try '" + std::string(e.name) + " --help'."), std::string::npos)
        << r.output;
  }
}

TEST(CommandLine, TheScreenProgramsHelpNamesTheirSettingsAndFiles) {
  for (const Executable& e : kExecutables) {
    if (!e.screen) continue;
    SCOPED_TRACE(e.name);
    const std::string help = run_command({e.path, "--help"}).output;
    for (const char* setting :
         {"CREW_PRINTER", "CREW_DRIVE_<LETTER>", "CREW_SOUND", "NO_COLOR", "DEFAULT.INF"}) {
      EXPECT_NE(help.find(setting), std::string::npos) << setting;
    }
  }
}

}  // namespace
}  // namespace crew
