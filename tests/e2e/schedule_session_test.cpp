// SCHEDULE on a real terminal: from an empty folder to the sample workplace,
// the work force edited and saved on screen, and CREWSET's scheduling run on
// the work force saved.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake/fakes.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/required_tool.h"

namespace crew {
namespace {

struct ScheduleSessionTest : ::testing::Test {
  void SetUp() override {
    CREW_REQUIRE_TOOL(tmux_installed(), "tmux", "tmux");
    work = dir.make_subdir("work");
    start(25);
  }
  // A pane of `rows` rows.
  void start(int rows) {
    pane.reset();
    pane.emplace(dir.path() + "/tmux" + std::to_string(++panes) + ".socket", work,
                 std::vector<std::string>{"HISTFILE=", "LC_ALL=C.UTF-8", "TERM=tmux-256color",
                                          "CREW_PRINTER=" + dir.path() + "/printed"},
                 rows);
    ASSERT_TRUE(pane->started()) << "tmux did not start a session";
  }

  // Waits until the pane shows `what`.
  void wait_for(const std::string& what) {
    ASSERT_TRUE(eventually([&] { return pane->shows(what); })) << "waiting for \"" << what << "\"\n"
                                                               << pane->text();
  }
  // Types a key once the pane shows `before`.
  void key_at(const std::string& before, const std::string& key) {
    ASSERT_NO_FATAL_FAILURE(wait_for(before));
    pane->type(key);
  }

  TempDir dir;
  std::string work;
  std::optional<TmuxPane> pane;
  int panes = 0;
};

TEST_F(ScheduleSessionTest, TheSampleItsWorkForceEditedAndCrewsetRunningIt) {
  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  key_at("This folder holds no data files yet:", "x");
  ASSERT_NO_FATAL_FAILURE(wait_for("Work force: 16 tasks, 62 positions"));
  EXPECT_TRUE(dir.read("work/EMPLFILE.INF").has_value()) << "the sample is written";
  pane->type("w");

  // Every task of the sample's work force removed, one key at a time (keys
  // typed ahead are thrown away), then task 13 alone: 2 of job 20 on Days.
  for (int left = 15; left >= 0; --left) {
    ASSERT_NO_FATAL_FAILURE(wait_for("Tasks " + std::to_string(left + 1) + " (at most 255)"));
    pane->type("r");
  }
  key_at("Tasks 0 (at most 255)", "a");
  key_at("* ADD A TASK TO THE WORK FORCE *", "1");
  key_at("Task number: 1", "3");
  key_at("Task number: 13", "\r");
  key_at("Tasks 1 (at most 255)   Positions 2", "s");
  ASSERT_NO_FATAL_FAILURE(wait_for("Saved FORCE.INF (the old one is FORCE.BAK)"));
  EXPECT_EQ(dir.read("work/FORCE.INF"), "\"q\"\r\n");
  EXPECT_EQ(dir.read("work/FORCE.BAK"), "\"efgghijklmnoqrrs\"\r\n");
  pane->key("Escape");

  // Back at the menu, which counts the saved work force; "s" starts CREWSET.
  key_at("Work force: 1 task, 2 positions", "s");
  key_at("* MAIN SCHEDULING MENU *", "s");
  for (const char* question : {"Give priority to PERMANENT job",
                               "Give priority to SHIFT PREFERENCE", "DO YOU WANT A PRINTOUT TOO"}) {
    key_at(std::string(question) + " (Y/N) ?", "n");
  }
  // Without priorities each employee, by seniority, gets the best-paid job
  // among his choices that has an opening: only job 20 (Cafeteria attendant)
  // has any, and the two most senior who list it, seniority 28 and 31, take
  // its two positions on Days.
  ASSERT_NO_FATAL_FAILURE(wait_for("Hit any key to go on"));
  EXPECT_TRUE(pane->shows("Cafeteria attendant")) << pane->text();
  EXPECT_TRUE(pane->shows("RIVERA, ROBERT")) << pane->text();
  EXPECT_TRUE(pane->shows("CAMPBELL, ROSA")) << pane->text();
  EXPECT_TRUE(pane->shows(" 2 JOBS FILLED     0 JOBS LEFT VACANT")) << pane->text();
  pane->type("x");
  key_at("* MAIN SCHEDULING MENU *", "q");
  ASSERT_NO_FATAL_FAILURE(wait_for("exit=0"));
}

TEST_F(ScheduleSessionTest, AnEmployeeHiredOnScreenIsPlacedAsTheRulesSay) {
  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  key_at("This folder holds no data files yet:", "x");
  key_at("Work force: 16 tasks, 62 positions", "e");
  key_at("80 employees (at most 500), in seniority order", "a");
  // The new record's form: name, number, seniority 1, hire date, telephone,
  // no preferred shifts, no preferred job, job choices 10 and 5.
  key_at("* EMPLOYEE RECORD 81 *", "NEWMAN, NORA\t4711\t1\t06-01-26\t555-0199\t\t\t10 5");
  ASSERT_NO_FATAL_FAILURE(wait_for("10 Electrician, 5 Order picker."));
  pane->key("Escape");
  key_at("81 employees (at most 500)", "s");
  ASSERT_NO_FATAL_FAILURE(wait_for("Saved EMPLFILE.INF (the old one is EMPLFILE.BAK)"));
  pane->key("Escape");
  key_at("Workplace: 81 employees", "q");
  ASSERT_NO_FATAL_FAILURE(wait_for("exit=0"));

  // Without priorities the employees are taken by seniority and each gets
  // the best-paid job among his choices that has an opening (procedure D).
  // Seniority 1 is shared with EVANS, SUSAN, whose preferred job 1 is a
  // reserved one, so she is passed over; nobody before NEWMAN takes a
  // position. Of her choices job 10, the electrician at 36.90, is paid
  // better than job 5 at 11.20, and the work force's task 6 asks for one on
  // Days: the first open shift.
  pane->command(std::string(CREW_CREWRUN_PROGRAM) +
                " --permanent-first n --shift-first n --explain \"NEWMAN, NORA\" > explained.txt;"
                " echo \"crewrun=$?\"");
  ASSERT_NO_FATAL_FAILURE(wait_for("crewrun=0"));
  const std::string explained = dir.read("work/explained.txt").value_or("");
  EXPECT_NE(explained.find("NEWMAN, NORA (seniority 1), record 81, employee number 4711"),
            std::string::npos)
      << explained;
  EXPECT_NE(explained.find("NEWMAN, NORA got 10 Electrician on Days, through procedure D."),
            std::string::npos)
      << explained;
}

// Past the file-size limit (ulimit -f) a save is refused as on a full disk:
// SCHEDULE says so and goes on, the old file whole and no temporary left,
// and its end gives the terminal back as it was.
TEST_F(ScheduleSessionTest, ASaveBeyondTheFileSizeLimitIsAFullDisk) {
  pane->command(std::string(CREW_CREWDATA_PROGRAM) + " init . && echo initialized");
  ASSERT_NO_FATAL_FAILURE(wait_for("The sample workplace is in"));
  const std::optional<std::string> before = dir.read("work/EMPLFILE.INF");
  ASSERT_TRUE(before && before->size() > 8192);
  pane->command("clear; (ulimit -f 8; " + std::string(CREW_SCHEDULE_PROGRAM) +
                "); echo \"exit=$?\"");
  key_at("Workplace: 80 employees", "e");
  key_at("80 employees (at most 500)", "a");
  key_at("* EMPLOYEE RECORD 81 *", "NEWMAN, NORA\t4711\t1");
  pane->key("Escape");
  key_at("81 employees (at most 500)", "s");
  ASSERT_NO_FATAL_FAILURE(
      wait_for("EMPLFILE.BAK cannot be written (Disk full): nothing was saved"));
  pane->key("Escape");
  key_at("Leave without saving (Y/N) ?", "y");
  key_at("Workplace: 80 employees", "q");
  ASSERT_NO_FATAL_FAILURE(wait_for("exit=0"));
  EXPECT_EQ(dir.read("work/EMPLFILE.INF"), before);
  EXPECT_FALSE(dir.read("work/EMPLFILE.BAK"));
  for (const auto& e : std::filesystem::directory_iterator(work)) {
    EXPECT_EQ(e.path().filename().string().find(".crewtmp-"), std::string::npos) << e.path();
  }
  // The end mark is made by the shell, so that the command's own echo on the
  // screen is not taken for its end.
  pane->command("stty -a | tr ' ' '\\n' | grep -c -x -- -icanon; echo \"raw=$((6 * 7))\"");
  ASSERT_NO_FATAL_FAILURE(wait_for("raw=42"));
  EXPECT_TRUE(pane->shows("\n0\n")) << "the terminal was left without line editing\n"
                                    << pane->text();
}

// A terminal that sends Home, End and Delete in the VT220 forms (ESC [ 1 ~,
// ESC [ 4 ~, ESC [ 3 ~), as PuTTY does by default and tmux under some
// descriptions: under TERM=xterm-256color, whose Home and End are ESC O H and
// ESC O F, they are still Home, End and Delete, in a list and in a form,
// never Esc.
TEST_F(ScheduleSessionTest, HomeEndAndDeleteInTheVt220FormsInAListAndAForm) {
  // tmux gives its panes its own TERM: the program's is set on its command.
  pane->command("TERM=xterm-256color " + std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  key_at("This folder holds no data files yet:", "x");
  key_at("Work force: 16 tasks, 62 positions", "j");
  ASSERT_NO_FATAL_FAILURE(wait_for("Reserved: who has job 1 as preferred job is never scheduled"));
  const std::string home = "\x1b[1~", end = "\x1b[4~", del = "\x1b[3~";
  pane->bytes(end);  // the last job: 20, the cafeteria attendant, bracket 1
  pane->enter();
  ASSERT_NO_FATAL_FAILURE(wait_for("* JOB 20 *"));
  pane->bytes(home);  // the bracket's first character
  pane->bytes(del);   // Delete: the bracket empty
  pane->type("Q");    // then Q
  pane->bytes(end);
  pane->type("R");  // at the end: QR
  ASSERT_NO_FATAL_FAILURE(wait_for("QR"));
  pane->key("Escape");  // back to the list, which keeps the change
  ASSERT_NO_FATAL_FAILURE(wait_for("changed, not saved"));
  EXPECT_TRUE(pane->shows("20 QR")) << pane->text();
  EXPECT_TRUE(pane->shows("20 jobs (at most 100)")) << "the cursor on job 20: " << pane->text();
  pane->bytes(home);  // the first job, reserved
  ASSERT_NO_FATAL_FAILURE(wait_for("Reserved: who has job 1 as preferred job is never scheduled"));
  pane->type("s");
  ASSERT_NO_FATAL_FAILURE(wait_for("Saved JOBLIST.INF (the old one is JOBLIST.BAK)"));
  EXPECT_NE(dir.read("work/JOBLIST.INF").value_or("").find("20,\"QR\",\"Cafeteria attendant\""),
            std::string::npos);
  pane->key("Escape");
  key_at("Workplace: 80 employees, 20 jobs, 15 tasks", "q");
  ASSERT_NO_FATAL_FAILURE(wait_for("exit=0"));
}

// The rows of each page of CREWSET's result listing, from the scheduling
// run without priorities, on a pane of `rows` rows: the rows above the key
// prompt, trimmed, the empty ones left out.
std::vector<std::string> listing_pages(ScheduleSessionTest& t, int rows) {
  std::vector<std::string> lines;
  t.start(rows);
  t.pane->command("cd " + t.work + " && " + std::string(CREW_SCHEDULE_PROGRAM));
  t.key_at("Work force: 16 tasks, 62 positions", "s");
  t.key_at("* MAIN SCHEDULING MENU *", "s");
  for (const char* question : {"Give priority to PERMANENT job",
                               "Give priority to SHIFT PREFERENCE", "DO YOU WANT A PRINTOUT TOO"}) {
    t.key_at(std::string(question) + " (Y/N) ?", "n");
  }
  for (int page = 0; page < 40; ++page) {
    EXPECT_TRUE(eventually([&] {
      return t.pane->shows("HIT ANY KEY TO CONTINUE") || t.pane->shows("Hit any key to go on");
    })) << t.pane->text();
    const std::vector<std::string> shown = t.pane->rows();
    for (std::size_t r = 0; r + 1 < shown.size(); ++r) {
      std::string line = shown[r];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) lines.push_back(line);
    }
    if (t.pane->shows("Hit any key to go on")) break;
    const std::string before = t.pane->text();
    t.pane->type(" ");
    EXPECT_TRUE(eventually([&] { return t.pane->text() != before; }));
  }
  t.pane->type("x");
  t.key_at("* MAIN SCHEDULING MENU *", "q");
  return lines;
}

// On an 80x24 terminal, the most common default, the screen shows through a
// view of 24 rows: the whole result listing of a run is read page by page
// as on 80x25, no line of it out of view.
TEST_F(ScheduleSessionTest, On80x24ARunIsMadeAndItsListingReadThrough) {
  pane->command(std::string(CREW_SCHEDULE_PROGRAM));
  key_at("This folder holds no data files yet:", "x");
  ASSERT_NO_FATAL_FAILURE(wait_for("Work force: 16 tasks, 62 positions"));
  pane->type("q");
  const std::vector<std::string> at25 = listing_pages(*this, 25);
  const std::vector<std::string> at24 = listing_pages(*this, 24);
  ASSERT_GT(at25.size(), 40u) << "the listing of the sample's run";
  EXPECT_EQ(at24, at25);
}

// Two SCHEDULE programs on one folder, each in a terminal of its own: the
// second sees, before it opens anything, who edits the employees in the
// first and since when, and opening them shows it again and lets it look.
TEST_F(ScheduleSessionTest, TheSecondProgramSeesWhoEditsWhatInTheFirst) {
  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  key_at("This folder holds no data files yet:", "x");
  key_at("Work force: 16 tasks, 62 positions", "e");
  ASSERT_NO_FATAL_FAILURE(wait_for("80 employees (at most 500), in seniority order"));

  TmuxPane second(dir.path() + "/second.socket", work,
                  {"HISTFILE=", "LC_ALL=C.UTF-8", "TERM=tmux-256color"});
  ASSERT_TRUE(second.started());
  second.command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  const passwd* me = ::getpwuid(::geteuid());
  ASSERT_NE(me, nullptr);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  const std::string login = me->pw_name;
  const std::string gecos = me->pw_gecos ? me->pw_gecos : "";
  const std::string name = gecos.substr(0, gecos.find(','));
  const std::string who =
      (name.empty() ? login : name + " (" + login + ")") + " on " + std::string(host);
  const std::string holds = "EMPLFILE.INF is being edited by " + who + " since ";
  ASSERT_TRUE(eventually([&] { return second.shows("Work force: 16 tasks"); })) << second.text();
  EXPECT_TRUE(second.shows(holds.substr(0, 60))) << "the status block\n" << second.text();
  second.type("e");
  ASSERT_TRUE(eventually([&] { return second.shows("* EMPLFILE.INF IS IN USE *"); }))
      << second.text();
  EXPECT_TRUE(second.joined_text().find(holds) != std::string::npos) << second.text();
  second.type("l");
  ASSERT_TRUE(eventually([&] { return second.shows("Look only: EMPLFILE.INF is held by"); }))
      << second.text();
  second.type("a");
  ASSERT_TRUE(eventually([&] { return second.shows("80 employees"); })) << second.text();
  second.key("Escape");
  ASSERT_TRUE(eventually([&] { return second.shows("Work force: 16 tasks"); })) << second.text();
  second.type("q");
  ASSERT_TRUE(eventually([&] { return second.exit_status() == 0; })) << second.text();

  // The first goes back to its menu, giving the lock back; it quits.
  pane->key("Escape");
  key_at("Work force: 16 tasks, 62 positions", "q");
  ASSERT_NO_FATAL_FAILURE(wait_for("exit=0"));
  EXPECT_FALSE(dir.read("work/EMPLFILE.LCK")) << "the lock given back";
}

// The results of a run on the sample, read on the screen: a name searched,
// its explanation opened and printed; nothing written but the printout.
TEST_F(ScheduleSessionTest, TheResultsSearchedAnExplanationOpenedAndPrinted) {
  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  key_at("This folder holds no data files yet:", "x");
  ASSERT_NO_FATAL_FAILURE(wait_for("Work force: 16 tasks, 62 positions"));
  const std::optional<std::string> force = dir.read("work/FORCE.INF");
  const std::optional<std::string> employees = dir.read("work/EMPLFILE.INF");
  pane->type("r");
  key_at("Give priority to PERMANENT job", "n");
  key_at("Give priority to SHIFT PREFERENCE", "n");
  // A key is typed once the viewer's last rows are drawn, its key wait next:
  // a key typed before the wait is discarded, as the defaults' typeahead
  // item says.
  ASSERT_NO_FATAL_FAILURE(wait_for("* RESULTS OF A RUN OF THE DATA AS THEY ARE *"));
  key_at("Enter why", "/");
  key_at("Search forward for:", "miller, joseph");
  pane->enter();
  ASSERT_NO_FATAL_FAILURE(wait_for("MILLER, JOSEPH"));
  pane->enter();
  ASSERT_NO_FATAL_FAILURE(wait_for("* WHY: MILLER, JOSEPH *"));
  key_at(" of 12", "p");
  key_at("Print 12 lines (Y/N) ?", "y");
  ASSERT_NO_FATAL_FAILURE(wait_for("Printed 12 lines"));
  ASSERT_TRUE(eventually([&] {
    return dir.read("printed").value_or("").find("WHY: MILLER, JOSEPH") != std::string::npos;
  })) << dir.read("printed").value_or("(nothing printed)");
  EXPECT_NE(dir.read("printed")->find("got 4 Forklift operator on Days"), std::string::npos);
  pane->key("Escape");
  ASSERT_NO_FATAL_FAILURE(wait_for("* RESULTS OF A RUN OF THE DATA AS THEY ARE *"));
  key_at("Enter why", "m");
  key_at("QUIT the program altogether", "q");
  ASSERT_NO_FATAL_FAILURE(wait_for("exit=0"));
  EXPECT_EQ(dir.read("work/FORCE.INF"), force);
  EXPECT_EQ(dir.read("work/EMPLFILE.INF"), employees);
}

}  // namespace
}  // namespace crew
