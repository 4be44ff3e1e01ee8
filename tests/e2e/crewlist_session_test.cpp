// CREWLIST on a real terminal: started in an 80x25 tmux pane with a small
// workplace, its menu read back from the pane, two reports printed through
// CREW_PRINTER into a file, a report abandoned with "m", and "q".

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/fake/fakes.h"
#include "tests/e2e/clock_text.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/required_tool.h"

namespace crew {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

const std::string kCrLf = "\r\n";
const std::string kSetup = {27, 64, 27, 48, 27, 78, 6};
const std::string kReportEnd = {12, 27, 64};

// The date heading, the date masked.
std::string date_heading() {
  return kCrLf + kCrLf + "\x0e" + blanks(11) + "MM-DD-YYYY" + kCrLf + kCrLf + "\x14" + kCrLf;
}

struct CrewlistSessionTest : ::testing::Test {
  void SetUp() override {
    CREW_REQUIRE_TOOL(tmux_installed(), "tmux", "tmux");
    work = dir.make_subdir("work");
    // Keys typed ahead are kept (item 9), so that keys sent while a report
    // prints wait for the next question.
    dir.write("work/DEFAULT.INF", "9\r\n\"7\",\"0\",\"14\",\"n\",\"\",\"\",\"\",\"\",\"y\"\r\n");
    dir.write("work/JOBLIST.INF",
              "2\r\n1,\"3\",\"Loader\",\"10.125\"\r\n2,\"2\",\"Clerk\",\"4.50\"\r\n");
    dir.write("work/TASK.INF", "2\r\n\"Filing\",\"03021\"\r\n\"Loading\",\"04011\"\r\n");
    dir.write("work/EMPLOYEE.INF",
              "8\r\n\"Name\",20\r\n\"Number\",6\r\n\"Seniority\",5\r\n\"Hired\",8\r\n"
              "\"Phone\",14\r\n\"Shifts\",4\r\n\"Job\",3\r\n\"Choices\",20\r\n");
    dir.write("work/FORCE.INF", "\"ef\"\r\n");
    pane.emplace(dir.path() + "/tmux.socket", work,
                 std::vector<std::string>{"HISTFILE=", "LC_ALL=C.UTF-8", "TERM=tmux-256color",
                                          "CREW_PRINTER=" + dir.path() + "/printed"});
    ASSERT_TRUE(pane->started()) << "tmux did not start a session";
  }

  bool menu_shown() const {
    return pane->shows("* SELECT FILE TO BE PRINTED *") &&
           pane->shows("Return to main SCHEDULER program");
  }

  TempDir dir;
  std::string work;
  std::optional<TmuxPane> pane;
};

TEST_F(CrewlistSessionTest, MenuReportsAnAbandonedReportAndQuit) {
  pane->command(std::string(CREW_CREWLIST_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  static const struct {
    const char* text;
    int row, column;
  } items[] = {{"* SELECT FILE TO BE PRINTED *", 2, 27},
               {"Job listings", 5, 34},
               {"Task listings", 6, 34},
               {"Default parameters", 7, 31},
               {"Work force (current tasks)", 8, 27},
               {"Complete employee information", 9, 26},
               {"Limited employee information", 10, 26},
               {"Schedule the workforce", 12, 29},
               {"QUIT this program altogether", 13, 26},
               {"Return to main SCHEDULER program", 14, 24}};
  for (const auto& item : items) {
    EXPECT_EQ(pane->find(item.text), std::make_pair(item.row, item.column)) << item.text;
  }

  pane->type("j");
  ASSERT_TRUE(eventually([&] { return pane->shows("* JOB LIST print selection *"); }))
      << pane->text();
  EXPECT_EQ(pane->find("Alphabetically"), std::make_pair(5, 33));
  EXPECT_EQ(pane->find("Wages from high to low"), std::make_pair(6, 29));
  // The job list, the task list, and the job list's question again, where
  // "m" leaves for the menu before anything of it is printed. The keys are
  // typed ahead and wait for their turn.
  pane->type("atjm");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  const std::string rule(79, '\xf1');
  const std::string job_list =
      date_heading() + "\x0e" + blanks(5) + "    CURRENT JOB LIST\x14" + kCrLf + blanks(14) +
      "hh:mm:ss" + blanks(20) + "MM-DD-YYYY\n\n\n" + kCrLf +
      "   JOB #   BRACKET        DESCRIPTION                         BASE WAGE" + kCrLf + rule +
      kCrLf + blanks(5) + "2) " + blanks(6) + "2" + blanks(7) + "Clerk" + blanks(37) + "4.50" +
      kCrLf + blanks(5) + "1) " + blanks(6) + "3" + blanks(7) + "Loader" + blanks(36) + "10.125" +
      kCrLf;
  auto heading = [](int column, const std::string& text) {
    return kCrLf + kCrLf + blanks(column - 1) + std::string("\x1b-\x01", 3) + text +
           std::string("\x1b-\x00", 3) + kCrLf;
  };
  const std::string task_list =
      date_heading() + "\x0e" + blanks(5) + "   CURRENT TASK LIST\x14" + kCrLf + date_heading() +
      heading(27, "1) Filing - Days  ") + "  2) Clerk" + blanks(29) + "Bkt 2  3 persons at  " +
      "$4.50/hr ... $13.50" + kCrLf + blanks(18) + "Cost for  3 employees is  $13.50" + kCrLf +
      heading(27, "2) Loading - Days  ") + "  1) Loader" + blanks(28) +
      "Bkt 3  4 persons at $10.13/hr ... $40.50" + kCrLf + blanks(18) +
      "Cost for  4 employees is  $40.50" + kCrLf;
  const std::string expected =
      kSetup + job_list + kReportEnd + kSetup + task_list + kReportEnd + kSetup + kSetup;
  // Everything printed is on its way while the menu waits for a key, the
  // set-up codes after the last report too, which no end of a report sends;
  // only the set-up of the quit is still to come.
  const std::string at_menu = expected.substr(0, expected.size() - kSetup.size());
  EXPECT_TRUE(eventually([&] {
    return without_clock(dir.read("printed").value_or("")) == at_menu;
  })) << "held back while the menu waits: "
      << dump_bytes(dir.read("printed").value_or(""));
  pane->type("q");
  ASSERT_TRUE(eventually([&] { return pane->shows("exit=0"); })) << pane->text();
  EXPECT_FALSE(pane->shows("SELECT FILE TO BE PRINTED")) << pane->text();

  const std::string printed = dir.read("printed").value_or("");
  EXPECT_EQ(without_clock(printed), expected)
      << "printed:  " << dump_bytes(printed) << "\nexpected: " << dump_bytes(expected);
}

TEST_F(CrewlistSessionTest, OneSignalEndsTheWaitForAPrinterCommandThatNeverEnds) {
  // The printer command takes the job and then never ends.
  dir.write("printer", "#!/bin/sh\necho $$ > " + dir.path() + "/printer.pid\n" +
                           "cat > /dev/null\nexec sleep 30\n");
  ::chmod((dir.path() + "/printer").c_str(), 0755);
  pane->command("CREW_PRINTER='|" + dir.path() + "/printer' " + CREW_CREWLIST_PROGRAM +
                "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  pane->type("ja");
  ASSERT_TRUE(eventually([&] { return dir.read("printer.pid").has_value(); })) << pane->text();
  const std::vector<pid_t> programs = pane->programs();
  ASSERT_EQ(programs.size(), 1u) << "CREWLIST is the shell's only child";

  ::kill(programs[0], SIGTERM);
  ASSERT_TRUE(eventually([&] { return pane->exit_status().has_value(); })) << pane->text();
  EXPECT_NE(pane->joined_text().find("crewlist: Interrupted (|" + dir.path() +
                                     "/printer, the printer command was ended)"),
            std::string::npos)
      << pane->text();
  EXPECT_EQ(pane->variable("alternate_on"), "0");
  const pid_t printer = std::stoi(dir.read("printer.pid").value_or("0"));
  EXPECT_TRUE(eventually([&] { return ::kill(printer, 0) != 0; }))
      << "the printer command still runs";
}

}  // namespace
}  // namespace crew
