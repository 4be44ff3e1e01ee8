// CREWSET on a real terminal: a whole session on a small workplace in an
// 80x25 tmux pane. A scheduling run without priorities, its listing, the
// results menu with the assignment list printed through CREW_PRINTER into a
// file, the list of employees without work abandoned with "m", and "q".

#include <gtest/gtest.h>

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

// A record of the layout below: name 20, number 6, seniority 5, hire date 8,
// phone 14, shifts 4, job 3, choices 20; 80 bytes and blanks to 128.
std::string record(const std::string& name, const std::string& number, int seniority,
                   const std::string& choices) {
  auto left = [](std::string s, std::size_t w) { return s.append(w - s.size(), ' '); };
  auto right = [](const std::string& s, std::size_t w) {
    return std::string(w - s.size(), ' ') + s;
  };
  std::string r = left(name, 20) + number + right(std::to_string(seniority), 5) + "01-02-80" +
                  left("555-0101", 14) + left("1", 4) + right("0", 3) + left(choices, 20);
  return left(r, 128);
}

struct CrewsetSessionTest : ::testing::Test {
  void SetUp() override {
    CREW_REQUIRE_TOOL(tmux_installed(), "tmux", "tmux");
    work = dir.make_subdir("work");
    dir.write("work/DEFAULT.INF", "9\r\n\"7\",\"0\",\"14\",\"n\",\"\",\"\",\"\",\"\",\"n\"\r\n");
    // Jobs 1 to 3 are the reserved ones; 4 is paid better than 5.
    dir.write("work/JOBLIST.INF",
              "5\r\n1,\"1\",\"Supervisor\",\"20.00\"\r\n2,\"1\",\"Steward\",\"15.00\"\r\n"
              "3,\"1\",\"Trainer\",\"12.00\"\r\n4,\"3\",\"Loader\",\"10.00\"\r\n"
              "5,\"2\",\"Clerk\",\"4.50\"\r\n");
    // One task: a loader and a clerk on Days.
    dir.write("work/TASK.INF", "1\r\n\"Dock\",\"010401051\"\r\n");
    dir.write("work/FORCE.INF", "\"e\"\r\n");
    dir.write("work/EMPLOYEE.INF",
              "8\r\n\"Name\",20\r\n\"Number\",6\r\n\"Seniority\",5\r\n\"Hired\",8\r\n"
              "\"Phone\",14\r\n\"Shifts\",4\r\n\"Job\",3\r\n\"Choices\",20\r\n");
    // Job choices: code 32 + job number, so "$" is job 4 and "%" job 5.
    dir.write("work/EMPLFILE.INF", record("ADAMS, ANN", "000101", 2, "$%") +
                                       record("BAKER, BOB", "000102", 1, "%") +
                                       record("CLARK, CAL", "000103", 3, "$"));
    pane.emplace(dir.path() + "/tmux.socket", work,
                 std::vector<std::string>{"HISTFILE=", "LC_ALL=C.UTF-8", "TERM=tmux-256color",
                                          "CREW_PRINTER=" + dir.path() + "/printed"});
    ASSERT_TRUE(pane->started()) << "tmux did not start a session";
  }

  // Types a key once the pane shows `before`.
  void key_at(const std::string& before, const std::string& key) {
    ASSERT_TRUE(eventually([&] { return pane->shows(before); }))
        << "waiting for \"" << before << "\"\n"
        << pane->text();
    pane->type(key);
  }

  TempDir dir;
  std::string work;
  std::optional<TmuxPane> pane;
};

TEST_F(CrewsetSessionTest, RunListingResultsMenuPrintedListAndQuit) {
  pane->command(std::string(CREW_CREWSET_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return pane->shows("* MAIN SCHEDULING MENU *"); })) << pane->text();
  // Before the first run: four items, on rows 5, 6, 7 and 9.
  EXPECT_EQ(pane->find("Schedule the Work Force"), std::make_pair(5, 29));
  EXPECT_EQ(pane->find("Print out data file information"), std::make_pair(6, 25));
  EXPECT_EQ(pane->find("Return to main SCHEDULER program"), std::make_pair(7, 24));
  EXPECT_EQ(pane->find("QUIT the program altogether"), std::make_pair(9, 27));
  EXPECT_FALSE(pane->shows("Generate statistics"));

  pane->type("s");
  static const struct {
    const char* question;
    int column;
  } questions[] = {{"Give priority to PERMANENT job", 27},
                   {"Give priority to SHIFT PREFERENCE", 25},
                   {"DO YOU WANT A PRINTOUT TOO", 27}};
  for (const auto& q : questions) {
    const std::string shown = std::string(q.question) + " (Y/N) ?";
    ASSERT_TRUE(eventually([&] { return pane->shows(shown); })) << pane->text();
    EXPECT_EQ(pane->find(shown), std::make_pair(7, q.column)) << q.question;
    pane->type("n");
  }

  // The listing: the loader first (the better paid job), each employee with
  // his seniority, number and name; both positions filled. The two jobs fill
  // the screen to row 23: the line end before the summary, on row 24, ends
  // the page instead of scrolling a row away.
  ASSERT_TRUE(eventually([&] { return pane->shows("*** HIT ANY KEY TO CONTINUE ***"); }))
      << pane->text();
  EXPECT_TRUE(pane->shows("     2  (000101)  ADAMS, ANN")) << pane->text();
  EXPECT_TRUE(pane->shows("     1  (000102)  BAKER, BOB")) << pane->text();
  EXPECT_FALSE(pane->shows("CLARK")) << pane->text();
  const auto loader = pane->find(" Loader ");
  const auto clerk = pane->find(" Clerk ");
  ASSERT_TRUE(loader && clerk) << pane->text();
  EXPECT_EQ(loader->first, 3);
  EXPECT_LT(loader->first, clerk->first);
  const std::vector<std::string> page = pane->rows();
  ASSERT_GE(page.size(), 24u);
  EXPECT_EQ(page[21].substr(0, 6), "Relief") << pane->text();  // the clerks' last shift, row 22
  pane->type(" ");
  ASSERT_TRUE(eventually([&] { return pane->shows("Hit any key to go on"); })) << pane->text();
  EXPECT_EQ(pane->find("Hit any key to go on"), std::make_pair(25, 30));
  EXPECT_EQ(pane->find(" 2 JOBS FILLED     0 JOBS LEFT VACANT"), std::make_pair(1, 15))
      << pane->text();
  pane->type("x");

  // After the run the menu offers the results.
  key_at("Generate statistics", "g");
  key_at("* MENU OF EMPLOYEE OR JOB INFORMATION *", "e");
  EXPECT_EQ(pane->find("Employee job assignments"), std::make_pair(5, 28));
  ASSERT_TRUE(eventually([&] { return pane->shows("Output to printer (Y/N) ?"); })) << pane->text();
  EXPECT_EQ(pane->find("Output to printer (Y/N) ?"), std::make_pair(23, 30));
  pane->type("y");
  key_at("Do you want the names listed:", "a");
  ASSERT_TRUE(eventually([&] { return pane->shows("*** HIT ANY KEY TO CONTINUE ***"); }))
      << pane->text();
  const std::string adams = "    2 ADAMS, ANN           Days   Loader";
  const std::string baker = "    1 BAKER, BOB           Days   Clerk";
  const auto a = pane->find(adams);
  const auto b = pane->find(baker);
  ASSERT_TRUE(a && b) << pane->text();
  EXPECT_EQ(b->first, a->first + 1);  // in name order
  EXPECT_EQ(pane->find("*** HIT ANY KEY TO CONTINUE ***"), std::make_pair(25, 20));
  pane->type("x");

  // The list of employees without work, abandoned at its printer question.
  key_at("* MENU OF EMPLOYEE OR JOB INFORMATION *", "n");
  key_at("Output to printer (Y/N) ?", "m");
  ASSERT_TRUE(eventually([&] {
    return pane->shows("* MAIN SCHEDULING MENU *") && pane->shows("Generate statistics");
  })) << pane->text();
  EXPECT_EQ(pane->find("Generate statistics"), std::make_pair(5, 31));
  EXPECT_EQ(pane->find("QUIT the program altogether"), std::make_pair(10, 27));
  pane->type("q");
  ASSERT_TRUE(eventually([&] { return pane->shows("exit=0"); })) << pane->text();

  // The printer: the set-up at start-up, the set-up again before the list,
  // the heading, the lines in name order, and the closing empty line, order
  // key and form feed.
  const std::string setup = {27, '8', 27, 'B', 2, 27, '0', 27, 'N', 6, 27, 'M', 7, 27, 'Q', 93};
  const std::string expected = setup + setup + "Employee job assignments\r\n" + "hh:mm:ss" +
                               blanks(6) + "MM-DD-YYYY\r\n\r\n" + adams + "\r\n" + baker +
                               "\r\n\r\na\x0c";
  const std::string printed = dir.read("printed").value_or("");
  EXPECT_EQ(without_clock(printed), expected)
      << "printed:  " << dump_bytes(printed) << "\nexpected: " << dump_bytes(expected);
  // Nothing was written to the data files.
  EXPECT_EQ(dir.read("work/FORCE.INF"), "\"e\"\r\n");
}

}  // namespace
}  // namespace crew
