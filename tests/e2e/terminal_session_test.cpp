// The programs on a real terminal: SCHEDULE started from a shell in an 80x25
// tmux pane, driven with keys, its screen read back, and the terminal checked
// after it has ended. Skipped where tmux is not installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake/fakes.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/required_tool.h"

namespace crew {
namespace {

struct TerminalSessionTest : ::testing::Test {
  void SetUp() override {
    CREW_REQUIRE_TOOL(tmux_installed(), "tmux", "tmux");
    work = dir.make_subdir("work");
    bin = dir.make_subdir("bin");
    log = dir.path() + "/started";
    pane.emplace(dir.path() + "/tmux.socket", work,
                 std::vector<std::string>{
                     "PS1=crew-e2e$ ",
                     "HISTFILE=",
                     "LC_ALL=C.UTF-8",
                     "TERM=tmux-256color",
                     "CREW_DRIVE_B=" + bin,
                     "CREW_PRINTER=" + dir.path() + "/printed",
                 });
    ASSERT_TRUE(pane->started()) << "tmux did not start a session";
    ASSERT_TRUE(eventually([&] { return pane->shows("crew-e2e$"); })) << pane->text();
    ASSERT_NO_FATAL_FAILURE(save_terminal_modes("stty.before"));
  }

  // The pane's terminal modes (stty -a) into a file of the test directory;
  // the file appears only once it is whole.
  void save_terminal_modes(const std::string& name) {
    const std::string path = dir.path() + "/" + name;
    pane->command("stty -a > " + path + ".part && mv " + path + ".part " + path);
    ASSERT_TRUE(eventually([&] { return dir.read(name).has_value(); })) << pane->text();
  }

  // A program file in the drive B directory that notes its start in the log
  // and becomes `real`.
  void logging_program(const std::string& name, const std::string& real) {
    dir.write("bin/" + name, "#!/bin/sh\necho " + name + " >> " + log + "\nexec " + real + "\n");
    ::chmod((bin + "/" + name).c_str(), 0755);
  }

  std::string started() const { return dir.read("started").value_or(""); }

  // The terminal is as it was before the program ran: the modes, the normal
  // screen, a visible cursor, and nothing of the program left in the pane.
  void expect_terminal_given_back() {
    ASSERT_NO_FATAL_FAILURE(save_terminal_modes("stty.after"));
    EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
    EXPECT_EQ(pane->variable("alternate_on"), "0");
    EXPECT_EQ(pane->variable("cursor_flag"), "1");
    EXPECT_FALSE(pane->shows("WORK FORCE SCHEDULER")) << pane->text();
    EXPECT_FALSE(pane->shows("QUIT the program")) << pane->text();
  }

  bool menu_shown() const {
    return pane->shows("* WORK FORCE SCHEDULER *") && pane->shows("QUIT the program altogether");
  }

  TempDir dir;
  std::string work, bin, log;
  std::optional<TmuxPane> pane;
};

TEST_F(TerminalSessionTest, ScheduleHandsOverToCrewsetAndBackAndQuitsCleanly) {
  // The programs are found on drive B: a started program notes itself there
  // and goes on as the real one. An empty work force makes CREWSET return to
  // SCHEDULE by itself.
  dir.write("work/DEFAULT.INF", "9\r\n\"7\",\"0\",\"15\",\"n\",\"B:\",\"\",\"\",\"\",\"n\"\r\n");
  dir.write("work/FORCE.INF", "\"\"\r\n");
  logging_program("CREWSET", CREW_CREWSET_PROGRAM);
  logging_program("SCHEDULE", CREW_SCHEDULE_PROGRAM);

  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  EXPECT_EQ(pane->variable("alternate_on"), "1");
  EXPECT_EQ(pane->find("* WORK FORCE SCHEDULER *"), std::make_pair(2, 29));
  EXPECT_EQ(pane->find("Schedule the work force"), std::make_pair(5, 29));
  EXPECT_EQ(pane->find("Print data file information"), std::make_pair(6, 27));
  EXPECT_EQ(pane->find("Employees"), std::make_pair(8, 36));
  EXPECT_EQ(pane->find("Work force"), std::make_pair(11, 35));
  EXPECT_EQ(pane->find("QUIT the program altogether"), std::make_pair(16, 27));
  EXPECT_EQ(pane->find("\u2554\u2550\u2550"), std::make_pair(1, 27));  // the frame

  pane->type("s");
  ASSERT_TRUE(eventually([&] { return started().find("CREWSET") != std::string::npos; }))
      << pane->text();
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << "SCHEDULE did not come back\n"
                                                        << pane->text();
  pane->type("q");
  ASSERT_TRUE(eventually([&] { return pane->shows("exit=0"); })) << pane->text();
  expect_terminal_given_back();
  EXPECT_EQ(dir.read("printed"), std::nullopt) << "nothing was printed";
}

TEST_F(TerminalSessionTest, TheErrorStopGivesTheTerminalBackBeforeItsMessage) {
  // Drive Q is not mapped: the hand-off cannot find CREWSET there.
  dir.write("work/DEFAULT.INF", "5\r\n\"7\",\"0\",\"15\",\"n\",\"Q:\"\r\n");
  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  pane->type("s");
  ASSERT_TRUE(eventually([&] { return pane->shows("exit=1"); })) << pane->text();
  EXPECT_TRUE(pane->shows("schedule: File not found (Q:CREWSET)")) << pane->text();
  expect_terminal_given_back();
}

TEST_F(TerminalSessionTest, AProgramDriveThatLeadsOutOfTheProgramFolderIsRefused) {
  // Item 5 would make the hand-off run a program two folders above the
  // programs' own.
  dir.write("work/DEFAULT.INF", "5\r\n\"7\",\"0\",\"15\",\"n\",\"..\\..\\evil\\\"\r\n");
  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  pane->type("s");
  ASSERT_TRUE(eventually([&] { return pane->shows("exit=1"); })) << pane->text();
  EXPECT_NE(pane->joined_text().find("schedule: Path/File access error (..\\..\\evil\\CREWSET, "
                                     "the name leads outside the folder of the programs)"),
            std::string::npos)
      << pane->text();
  expect_terminal_given_back();
}

TEST_F(TerminalSessionTest, EachEndingSignalGivesTheShellsStatusAfterTheTerminalIsBack) {
  // SCHEDULE waits at its menu; Ctrl-C is typed, the others are sent.
  static const struct {
    int sig;
    const char* status;
  } cases[] = {{SIGINT, "exit=130"}, {SIGTERM, "exit=143"}, {SIGHUP, "exit=129"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    pane->command("clear; " + std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
    ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
    if (c.sig == SIGINT) {
      pane->tmux({"send-keys", "-t", "crew", "C-c"});
    } else {
      const std::vector<pid_t> programs = pane->programs();
      ASSERT_EQ(programs.size(), 1u);
      ::kill(programs[0], c.sig);
    }
    ASSERT_TRUE(eventually([&] { return pane->exit_status().has_value(); })) << pane->text();
    EXPECT_TRUE(pane->shows(c.status)) << pane->text();
    EXPECT_TRUE(pane->shows("schedule: Interrupted")) << pane->text();
    expect_terminal_given_back();
  }
}

TEST_F(TerminalSessionTest, StartedOutsideAWorkplaceTheProgramSaysWhereItLookedAndWhatToDo) {
  pane->command(std::string(CREW_CREWSET_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return pane->exit_status().has_value(); })) << pane->text();
  EXPECT_TRUE(pane->shows("exit=1")) << pane->text();
  const std::string said = pane->joined_text();
  EXPECT_NE(said.find("crewset: File not found (DEFAULT.INF) in " + work + "\n"), std::string::npos)
      << said;
  EXPECT_NE(said.find("crewset: start crewset in the folder of a workplace, or make one with "
                      "\"crewdata init DIR\""),
            std::string::npos)
      << said;
  expect_terminal_given_back();
}

TEST(ProgramStart, WithoutATerminalTheProgramSaysSoAndFails) {
  CommandResult r = run_command({CREW_SCHEDULE_PROGRAM});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("schedule: standard input is not a terminal"), std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace crew
