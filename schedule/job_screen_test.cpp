// The jobs on screen: the columns, a changed wage saved, the refusals to
// remove a job that something names.
#include "schedule/job_screen.h"

#include <gtest/gtest.h>

#include "schedule/schedule_test_rig.h"
#include "schedule/task_row.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

struct JobsTest : ScheduleRig, ::testing::Test {
  JobsTest() {
    sample();
    saved = file("JOBLIST.INF");
  }
  std::string saved;
};

TEST_F(JobsTest, EachJobWithItsWageAndWhatNamesIt) {
  keys().type("j").key(KeyEvent::kEnd);
  run();
  EXPECT_EQ(text(1, 2), blanks(34) + "\xba * JOBS * \xba");
  EXPECT_EQ(text(1, 4),
            "  No Bracket  Description                          Base wage  Crews Choices");
  // Number (3), bracket (8), description (36), base wage (9), how many
  // crews (5) and employees' choices (7) name the job, a blank between.
  auto row = [](int j, const std::string& bracket, const std::string& description,
                const std::string& wage, int crews, int choices) {
    return " " + right_in(std::to_string(j), 3) + " " + fit(bracket, 8) + " " +
           fit(description, 36) + " " + right_in(wage, 9) + " " +
           right_in(std::to_string(crews), 5) + " " + right_in(std::to_string(choices), 7);
  };
  // Job 4, the forklift operator at 14.85: in the crews of tasks 1, 2, 5 and
  // 14.
  EXPECT_TRUE(
      row(4, "3", "Forklift operator", "$14.85", 4, 0).starts_with(text(1, 8).substr(0, 65)))
      << text(1, 8);
  // Job 20 last: in task 13's crew, and among the choices of five employees.
  EXPECT_EQ(text(22), row(20, "1", "Cafeteria attendant", "$4.75", 1, 5));
}

TEST_F(JobsTest, AWageChangedInTheFormIsSavedAsTyped) {
  // Job 20's base wage: Tab twice from the bracket.
  keys().type("j").key(KeyEvent::kEnd).type("\r\t\t\b\b\b\b5.25\x1bs");
  run();
  std::string expected = saved;
  const std::string old_line = "20,\"1\",\"Cafeteria attendant\",\"4.75\"\r\n";
  expected.replace(expected.find(old_line), old_line.size(),
                   "20,\"1\",\"Cafeteria attendant\",\"5.25\"\r\n");
  EXPECT_EQ(file("JOBLIST.INF"), expected);
  EXPECT_EQ(file("JOBLIST.BAK"), saved);
  EXPECT_EQ(text(24), "Saved JOBLIST.INF (the old one is JOBLIST.BAK)");
}

// Every field of the form says what it means; a bracket or description
// longer than the job list prints is refused with the report named, and one
// longer than the task list's lines print is kept with a warning naming it.
TEST_F(JobsTest, EachFieldHasItsMeaningAndItsLengthTheReportsPrint) {
  keys().type("j").key(KeyEvent::kEnd).type("\r\bABCDEFGHI");  // the bracket
  keys().type("\t\bX");                                        // the description
  keys().type("\t");                                           // the base wage
  run();
  // Before the "I" that makes 9 characters (key 12): the bracket's meaning,
  // and the warning for more than two.
  EXPECT_EQ(text(12, 11),
            "  The job's bracket, its pay grade or code: the job list prints it under");
  EXPECT_EQ(text(12, 12), "  BRACKET, the task list after \"Bkt\".");
  EXPECT_EQ(text(12, 13) + " " + text(12, 14).substr(2),
            "  The task list has room for 2 characters of a bracket: its lines of this job go on "
            "on a second line.")
      << "\"ABCDEFGH\" is kept with a warning";
  EXPECT_EQ(text(13, 24),
            "Bracket holds at most 8 characters: the job list prints no more under BRACKET");
  EXPECT_EQ(text(13, 6).substr(19), "ABCDEFGH");
  EXPECT_TRUE(text(14, 11).starts_with("  What the job is:")) << text(14, 11);
  // The description "Cafeteria attendanX" fits both lists: no warning.
  EXPECT_EQ(text(16, 13), "");
  EXPECT_TRUE(text(11).starts_with("  Base wage $4.75 an hour for each person of the job"))
      << text(11);
}

TEST_F(JobsTest, AWageThatIsNotANumberIsNotSaved) {
  keys().type("j").key(KeyEvent::kEnd).type("\r\t\t\b\b\b\b\x1bs");
  run();
  EXPECT_EQ(file("JOBLIST.INF"), saved);
  EXPECT_EQ(text(2), blanks(33) + "\xba * JOB 20 * \xba") << "the form open again";
  EXPECT_TRUE(
      message().starts_with("Not saved: JOBLIST.INF, job 20, base wage: \"\" is not a number"))
      << message();
  EXPECT_EQ(screen().cell(8, 1).ch, '!') << "the base wage marked";
  // What the check finds, under the lines that say what names the job.
  EXPECT_EQ(text(18), "! \"\" is not a number: the costs count it as 0");
}

TEST_F(JobsTest, AJobThatSomethingNamesCannotBeRemovedNorOneBeforeTheLast) {
  keys().type("j").key(KeyEvent::kEnd).type("r").key(KeyEvent::kUp).type("r");
  run();
  // Job 20: task 13's crew, the job choices of RIVERA, CAMPBELL, ROBINSON,
  // COX and YOUNG, and ROBINSON's preferred job.
  EXPECT_EQ(text(3, 24),
            "Not removed: job 20 is in 1 crew, 5 employees' choices and 1 preferred job");
  EXPECT_EQ(text(24),
            "Only the last job can be removed: a job's number is its place in JOBLIST.INF");
  EXPECT_EQ(text(23), "20 jobs (at most 100); jobs 1 to 3 are reserved");
}

TEST_F(JobsTest, ANewJobCanBeRemovedAgain) {
  keys().type("ja").type("4\tStacker\t9.50\x1b").type("s").type("ry").type("s");
  run();
  // "ja", the 14 keys of the form and Esc: the save is key 17.
  EXPECT_EQ(text(18, 24), "Saved JOBLIST.INF (the old one is JOBLIST.BAK)");
  EXPECT_EQ(text(18, 22),
            "  21 4        " + fit("Stacker", 36) + " " + right_in("$9.50", 9) + "     0       0");
  EXPECT_EQ(text(24), "Saved JOBLIST.INF (the old one is JOBLIST.BAK)");
  EXPECT_EQ(file("JOBLIST.INF"), saved) << "job 21 added, saved, removed and saved";
  EXPECT_EQ(file("JOBLIST.BAK"), saved.replace(0, 2, "21") + "21,\"4\",\"Stacker\",\"9.50\"\r\n");
}

TEST_F(JobsTest, AJobListTheProgramsStopOnIsShownFirstAndSavedNumberedByPlace) {
  // Job 2 numbered 102: CREWLIST has no slot for it; CREWSET reads the jobs by
  // their places.
  std::string broken = saved;
  broken.replace(broken.find("2,\"U\""), 1, "102");
  files().put("JOBLIST.INF", broken);
  keys().type("j").type("\r").type("s");
  run();
  EXPECT_EQ(text(1, 2), blanks(22) + "\xba * JOBLIST.INF CANNOT BE LOADED * \xba");
  EXPECT_TRUE(text(1, 5).starts_with(
      " JOBLIST.INF, item 6: job number 102: \"Subscript out of range\": CREWLIST stops"))
      << text(1, 5);
  EXPECT_EQ(file("JOBLIST.INF"), saved) << "written again with the numbers 1, 2, 3 ...";
  EXPECT_EQ(file("JOBLIST.BAK"), broken);
}

}  // namespace
}  // namespace crew
