// The tasks on screen: a crew changed gives the TASK.INF that CREWLIST's task
// list prints with the new cost; what a save refuses.
#include "schedule/task_screen.h"

#include <gtest/gtest.h>

#include "crewlist/crewlist.h"
#include "schedule/schedule_test_rig.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

struct TasksTest : ScheduleRig, ::testing::Test {
  TasksTest() {
    sample();
    saved = file("TASK.INF");
  }
  // Opens task t's form from the menu.
  void open(int t) {
    keys().type("t");
    for (int i = 1; i < t; ++i) keys().key(KeyEvent::kDown);
    keys().type("\r");
  }
  std::string saved;
};

TEST_F(TasksTest, ACrewChangedIsSavedAndCrewlistPrintsItsNewCost) {
  // Task 13, the cafeteria: 2 of job 20 on Days. The count becomes 3 and a
  // row of 1 of job 11 (janitor, 6.25) is added: 3 x 4.75 + 6.25 = 20.50.
  open(13);
  keys().type("\t\t\b3\t\t1\t11\x1bs");
  run();
  std::string expected = saved;
  expected.replace(expected.find("\"Cafeteria\",\"02201\""), 19, "\"Cafeteria\",\"032001111\"");
  EXPECT_EQ(file("TASK.INF"), expected);
  EXPECT_EQ(file("TASK.BAK"), saved);
  EXPECT_TRUE(text(17).starts_with("  13 Cafeteria              Days   3 of job 20, 1 of job 11"))
      << text(17);

  FakeDevices list;
  for (const char* name :
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
    list.files.memory()->put(name, file(name));
  }
  list.keys.type("tq");
  run_crewlist(list.devices());
  const std::string& printed = list.printer.bytes;
  const std::size_t task = printed.find("13) Cafeteria - Days");
  ASSERT_NE(task, std::string::npos) << dump_bytes(printed);
  const std::size_t total = printed.find("Cost for", task);
  ASSERT_NE(total, std::string::npos);
  EXPECT_EQ(printed.substr(total, 32), "Cost for  4 employees is  $20.50");
}

TEST_F(TasksTest, TheFormShowsTheCrewsWithTheJobsAndTheCost) {
  open(1);
  run();
  EXPECT_EQ(text(2), blanks(33) + "\xba * TASK 1 * \xba");
  EXPECT_EQ(text(5), "  Name       Receiving dock");
  EXPECT_TRUE(text(6).starts_with("  Shift      1 Days")) << text(6);
  // 2 of job 7 (13.60), 2 of job 4 (14.85), 2 of job 19 (11.95), and the
  // empty row that adds one.
  // The count from column 4, the job from 15, its description from 19, the
  // row's cost from 50; each field's free place in dots (code 250).
  EXPECT_EQ(text(10), "   2\xfa  of job 7\xfa  " + fit("7 Receiving clerk", 31) + "  $27.20");
  EXPECT_EQ(text(11), "   2\xfa  of job 4\xfa  " + fit("4 Forklift operator", 31) + "  $29.70");
  EXPECT_EQ(text(12), "   2\xfa  of job 19  " + fit("19 Material handler", 31) + "  $23.90");
  EXPECT_EQ(text(13), "   \xfa\xfa  of job \xfa\xfa  (a count and a job here add a row)");
  EXPECT_TRUE(text(20).starts_with("  Positions 6   Per hour $80.80")) << text(20);
}

// The shift field shows what the task keeps: its digit cannot be taken
// away, only typed over.
TEST_F(TasksTest, AShiftIsTypedOverNeverTakenAway) {
  open(1);
  keys().type("\t").key(KeyEvent::kDelete);
  run();
  EXPECT_EQ(screen_text(screen(), 6, 14, 1), "1");
  EXPECT_EQ(message(), "A task has one shift: type 1 to 4 over it");
}

TEST_F(TasksTest, ACrewOfAJobThatIsNotThereIsNotSaved) {
  open(13);
  keys().type("\t\t\t\b\b25\x1bs");
  run();
  EXPECT_EQ(file("TASK.INF"), saved);
  EXPECT_EQ(text(2), blanks(33) + "\xba * TASK 13 * \xba") << "the form open again";
  EXPECT_TRUE(message().starts_with(
      "Not saved: TASK.INF, task 13, staffing code: group 1 asks for 2 of job 25"))
      << message();
  EXPECT_EQ(screen().row(), 10) << "the cursor on the crew's row, not on the name";
}

TEST_F(TasksTest, ACrewThatWouldStopCrewsetIsNotSaved) {
  // Task 3 is twice in the work force with 4 of job 5 on Days: 11 of them
  // make 22 positions of one job on one shift, and a run holds 20.
  open(3);
  keys().type("\t\t\b11\x1bs");
  run();
  EXPECT_EQ(file("TASK.INF"), saved);
  EXPECT_TRUE(
      message().starts_with("Not saved: FORCE.INF, job 5 on shift 1: more than 20 positions"))
      << message();
}

TEST_F(TasksTest, ATaskTheWorkForceHoldsCannotBeRemoved) {
  keys().type("t").key(KeyEvent::kEnd).type("r").key(KeyEvent::kUp).type("r");
  run();
  EXPECT_EQ(text(3, 24), "Task 15 cannot be removed: the work force holds it once");
  EXPECT_TRUE(message().starts_with("Only the last task can be removed")) << message();
  EXPECT_EQ(file("TASK.INF"), saved);
}

TEST_F(TasksTest, ATasksCrewsStopAtWhatAStaffingCodeHolds) {
  // A new task and 63 rows typed, no persons of job 4 each: a staffing code
  // is one text item of at most 255 characters, 63 rows and the shift. The
  // Tab after the last row goes round to the name, where "Z" is typed.
  keys().type("ta\t");
  for (int i = 0; i < 63; ++i) keys().type("\t0\t4");
  keys().type("\tZ\x1bs");
  run();
  std::string code;
  for (int i = 0; i < 63; ++i) code += "0004";
  code += "1";
  EXPECT_TRUE(file("TASK.INF").starts_with("16\r\n"));
  EXPECT_TRUE(file("TASK.INF").ends_with("\"Z\",\"" + code + "\"\r\n")) << file("TASK.INF");
}

}  // namespace
}  // namespace crew
