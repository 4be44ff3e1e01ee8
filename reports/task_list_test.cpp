/*
 * Checks the task list byte by byte against what the fake printer received, and checks its helpers
 * for columns, shifts and totals directly. Expected lines are built from column and text pairs, so
 * a failure points to layout as well as content. A staffing code reads as groups of two digits for
 * persons and two for the job, followed by the shift character: "03071" is 3 persons of job 7 on
 * shift 1. The tests that run several cases must clear the printer bytes and the task count
 * between them.
 */
#include "reports/task_list.h"

#include <gtest/gtest.h>

#include "reports/reports_test_rig.h"
#include "reports/task_costs.h"
#include "reports/task_heading.h"

namespace crew {
namespace {

struct TaskListTest : CrewlistRig, ::testing::Test {
  TaskListTest() { job(7, "2", "Clerk", "4.50"); }
};

// The detail line of 3 persons of job 7 (Clerk, bracket 2, 4.50 an hour).
const std::string kClerkLine = at_columns({{3, "7)"},
                                           {6, "Clerk"},
                                           {40, "Bkt 2"},
                                           {47, "3"},
                                           {49, "persons"},
                                           {57, "at"},
                                           {61, "$4.50"},
                                           {66, "/hr ..."},
                                           {74, "$13.50"}});
// Its task's total line.
const std::string kClerkTotal =
    at_columns({{19, "Cost for"}, {29, "3"}, {31, "employees is"}, {45, "$13.50"}});

TEST_F(TaskListTest, PrintsTheDateHeadingTwiceThenEachTaskWithItsLinesAndTotal) {
  task("Filing", "03071");
  task_list(st);
  // The cost starts at column 74 and has six characters, so the line ends at column 79, just short
  // of the wrap that a wider line runs into.
  EXPECT_EQ(kClerkLine.size(), 79u);
  // Five blanks for a tab to column 6 mean that the control character before them takes up no
  // print column.
  const std::string title = "\x0e" + blanks(5) + "   CURRENT TASK LIST\x14" + kCrLf;
  // "Filing" has 6 characters: the heading starts at column 30 - 3.
  EXPECT_TRUE(bytes_are(printed(), date_heading() + title + date_heading() +
                                       heading_bytes(27, "1) Filing - Days  ") + kClerkLine +
                                       kCrLf + kClerkTotal + kCrLf));
  EXPECT_TRUE(boxed(screen(), "Printing TASK list ... please wait"));
}

// The cases cover the edges of the detail layout. With "30201", 30 persons at 4.00 cost 120.00,
// one digit too many for the detail mask, so a "%" comes first and the text reaches column 80
// after "%$120.", leaving "00" for the next line. The total line's mask is one digit wider and
// prints $120.00 whole.
TEST_F(TaskListTest, DetailLinesOfOneTask) {
  job(12, "1", "Packer", "7.10");
  job(9, "BBB", "Mechanic", "31.80");
  job(20, "1", "Attendant", "4");
  static const struct {
    const char* why;
    const char* code;
    // The total line comes last. A detail entry that spills over holds its own line break inside,
    // since the loop adds one only after each entry.
    std::vector<std::string> lines;  // detail lines and the total line
  } cases[] = {
      {"a count of 1 has the word person and two blanks before at",
       "01121",
       {at_columns({{2, "12)"},
                    {6, "Packer"},
                    {40, "Bkt 1"},
                    {47, "1"},
                    {49, "person"},
                    {57, "at"},
                    {61, "$7.10"},
                    {66, "/hr ..."},
                    {75, "$7.10"}}),
        at_columns({{19, "Cost for"}, {29, "1"}, {31, "employees is"}, {46, "$7.10"}})}},
      {"a count of 0 prints the same way and adds nothing",
       "001203071",
       {at_columns({{2, "12)"},
                    {6, "Packer"},
                    {40, "Bkt 1"},
                    {47, "0"},
                    {49, "person"},
                    {57, "at"},
                    {61, "$7.10"},
                    {66, "/hr ..."},
                    {75, "$0.00"}}),
        kClerkLine, kClerkTotal}},
      {"a bracket of three characters pushes the count to column 46 of the next line",
       "01091",
       {at_columns({{3, "9)"}, {6, "Mechanic"}, {40, "Bkt BBB"}}) + kCrLf +
            at_columns({{47, "1"},
                        {49, "person"},
                        {57, "at"},
                        {60, "$31.80"},
                        {66, "/hr ..."},
                        {74, "$31.80"}}),
        at_columns({{19, "Cost for"}, {29, "1"}, {31, "employees is"}, {45, "$31.80"}})}},
      {"a cost of 100 dollars passes column 80 and the printer ends the line there",
       "30201",
       {at_columns({{2, "20)"},
                    {6, "Attendant"},
                    {40, "Bkt 1"},
                    {47, "30"},
                    {50, "persons"},
                    {58, "at"},
                    {62, "$4.00"},
                    {67, "/hr ..."},
                    {75, "%$120."}}) +
            kCrLf + "00",
        at_columns({{19, "Cost for"}, {28, "30"}, {31, "employees is"}, {44, "$120.00"}})}},
      {"a job that was not loaded has no description or bracket and costs nothing",
       "02551",
       {at_columns({{2, "55)"},
                    {40, "Bkt"},
                    {47, "2"},
                    {49, "persons"},
                    {57, "at"},
                    {61, "$0.00"},
                    {66, "/hr ..."},
                    {75, "$0.00"}}),
        at_columns({{19, "Cost for"}, {29, "2"}, {31, "employees is"}, {46, "$0.00"}})}},
      {"a code of the shift digit alone has no detail line",
       "1",
       {at_columns({{19, "Cost for"}, {29, "0"}, {31, "employees is"}, {46, "$0.00"}})}},
  };
  for (const auto& c : cases) {
    fake.printer.bytes.clear();
    // Emptying the table gives the new task number 1 again, which the expected heading "1)
    // Packing" needs.
    st.data.tasktable.taskcount = 0;
    task("Packing", c.code);
    task_list(st);
    // "Packing" has 7 characters, and 7 / 2 drops to 3, so the heading starts at 30 - 3 = 27.
    std::string expected = date_heading() + "\x0e" + blanks(5) + "   CURRENT TASK LIST\x14" +
                           kCrLf + date_heading() + heading_bytes(27, "1) Packing - Days  ");
    for (const std::string& line : c.lines) expected += line + kCrLf;
    EXPECT_TRUE(bytes_are(printed(), expected)) << c.why;
  }
}

// Odd lengths share the column of the even length below them: 56 and 57 both give 30 - 28 = 2.
// Length 58 reaches column 1 exactly, and from 60 on the result would be 0 or less and is held at
// 1.
TEST_F(TaskListTest, TaskHeadingCentresOnTheNameAlone) {
  static const struct {
    std::size_t name_length;
    int column;
  } cases[] = {{0, 30}, {1, 30}, {5, 28}, {6, 27}, {13, 24}, {56, 2},
               {57, 2}, {58, 1}, {59, 1}, {60, 1}, {200, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(taskheading_column(c.name_length), c.column) << c.name_length;
  }
}

// The last character picks the shift even when it also belongs to a group, as the 3 in "0203"
// does. A digit without a shift, such as 7, gives an empty name, while a letter or an empty code
// gives "None  ".
TEST_F(TaskListTest, TaskHeadingShowsTheShiftOfTheLastCharacter) {
  static const struct {
    const char* code;
    const char* shift;
  } cases[] = {{"01074", "Relief"}, {"01072", "Swing "}, {"0203", "Grave "},
               {"01077", ""},       {"0107x", "None  "}, {"", "None  "}};
  for (const auto& c : cases) {
    fake.printer.bytes.clear();
    st.data.tasktable.taskcount = 0;
    task("Dock", c.code);
    taskheading(st, 1);
    EXPECT_TRUE(bytes_are(printed(), heading_bytes(28, std::string("1) Dock - ") + c.shift)))
        << c.code;
  }
}

TEST_F(TaskListTest, ALongTaskNameStartsItsHeadingAtColumn1) {
  const std::string name(59, 'N');
  task(name, "1");
  taskheading(st, 1);
  // The underline sequences count a column each (their "-"): 1 + 69 + ...
  EXPECT_TRUE(bytes_are(printed(), heading_bytes(1, "1) " + name + " - Days  ")));
}

// The code holds 3 of job 7, 2 of job 3 and 1 of job 7, so 13.50 + 20.90 + 4.50 = 38.90 for 6
// persons.
TEST_F(TaskListTest, TotalsSumEveryGroupInDoublePrecision) {
  job(3, "1", "Loader", "10.45");
  const int t = task("Loading", "0307020301071");
  const auto lines = staffing_lines(st.data.jobtable, st.data.tasktable.task(t));
  // Job 7 appears in two groups and must stay two lines, not be merged. The assertion stops the
  // test here if the split is wrong, as the totals would then mean nothing.
  ASSERT_EQ(lines.size(), 3u);
  const TaskTotals totals = task_totals(lines, t);
  EXPECT_EQ(totals.taskpersons, 6);
  EXPECT_DOUBLE_EQ(totals.taskcost, 3 * 4.50 + 2 * 10.45 + 1 * 4.50);
}

}  // namespace
}  // namespace crew
