#include "schedule/work_force_edit.h"

#include <gtest/gtest.h>

#include "data/work_force.h"
#include "schedule/task_facts.h"

namespace crew {
namespace {

// Jobs 1 and 2 at 4.50 and 10.00; task 1: 3 of job 1 on Days; task 2: 2 of
// job 2 and 1 of job 1 on Swing; task 3: on shift 7; task 4: 20 of job 2 on
// Days.
struct WorkForceEditTest : ::testing::Test {
  WorkForceEditTest() {
    jobs.set(1, Job{"1", "Clerk", "4.50"});
    jobs.set(2, Job{"2", "Loader", "10.00"});
    jobs.jobcount = 2;
    tasks.set(1, Task{"Filing", "03011"});
    tasks.set(2, Task{"Loading", "020201012"});
    tasks.set(3, Task{"Odd", "01017"});
    tasks.set(4, Task{"Crowd", "20021"});
    tasks.taskcount = 4;
  }
  static std::string of(std::initializer_list<int> ts) {
    std::string w;
    for (int t : ts) w += static_cast<char>(100 + t);
    return w;
  }
  JobTable jobs;
  TaskTable tasks;
};

TEST_F(WorkForceEditTest, CountsPositionsByShiftAndTheCostAsTheReportSumsIt) {
  WorkForceEdit e(of({1, 2, 1}), tasks, jobs);
  EXPECT_EQ(e.positions(), 9);
  EXPECT_EQ(e.positions_by_shift(), (std::array<int, 5>{0, 6, 3, 0, 0}));
  EXPECT_DOUBLE_EQ(e.cost(), 13.50 + 24.50 + 13.50);
  EXPECT_EQ(e.facts(2).groups.size(), 2u);
  EXPECT_FALSE(e.changed());
  EXPECT_EQ(e.first_refused(), std::nullopt);
}

TEST_F(WorkForceEditTest, EditingAndTheChangesItMakes) {
  WorkForceEdit e(of({1, 2}), tasks, jobs);
  EXPECT_EQ(e.insert(1, 1), std::nullopt);
  EXPECT_EQ(e.workforce(), of({1, 1, 2}));
  EXPECT_TRUE(e.move(2, -1));
  EXPECT_EQ(e.workforce(), of({1, 2, 1}));
  EXPECT_FALSE(e.move(0, -1));
  EXPECT_FALSE(e.move(2, 1));
  e.remove(0);
  e.remove(1);
  EXPECT_EQ(e.workforce(), of({2}));
  EXPECT_TRUE(e.changed());
  e.mark_saved();
  EXPECT_FALSE(e.changed());
  // A work force that could not be read is a change even when empty.
  EXPECT_TRUE(WorkForceEdit(std::nullopt, tasks, jobs).changed());
}

TEST_F(WorkForceEditTest, EachRowThatCrewsetsRunWouldRefuseHasItsReason) {
  static const struct {
    const char* what;
    std::string workforce;
    std::vector<std::string> refusals;
  } cases[] = {
      {"a task beyond the list and task 0",
       of({1, 5, 0}),
       {"", "task 5 is not in TASK.INF (tasks 1 to 4)",
        "task 0 is not in TASK.INF (tasks 1 to 4)"}},
      {"a shift that does not exist",
       of({3}),
       {"task 3 is on shift 7, which does not exist (1 Days, 2 Swing, 3 Grave, 4 Relief)"}},
      {"20 positions are the most, the row beyond is marked",
       of({4, 1, 4}),
       {"", "", "job 2 on Days has 40 positions so far, and a run holds at most 20"}},
  };
  for (const auto& c : cases) {
    WorkForceEdit e(c.workforce, tasks, jobs);
    ASSERT_EQ(e.size(), static_cast<int>(c.refusals.size())) << c.what;
    for (int i = 0; i < e.size(); ++i) {
      EXPECT_EQ(e.refusal(i), c.refusals[static_cast<std::size_t>(i)]) << c.what << ", row " << i;
    }
    // The same work forces CREWSET's run refuses (a task beyond the list
    // aside, which it takes as an empty task).
    if (c.workforce != of({1, 5, 0})) {
      EXPECT_TRUE(workforce_fit_fault(c.workforce, tasks).has_value()) << c.what;
    }
  }
}

// A run holds 20 positions of one job on one shift: a work force with 20 is
// taken, one with 21 is refused, by SCHEDULE as by CREWSET's run.
TEST_F(WorkForceEditTest, TwentyPositionsOfAJobOnAShiftAreTheMost) {
  tasks.set(5, Task{"Helper", "01021"});  // 1 of job 2 on Days
  tasks.set(6, Task{"Half", "10021"});    // 10 of job 2 on Days
  tasks.set(7, Task{"Late", "20022"});    // 20 of job 2 on Swing
  tasks.taskcount = 7;
  const std::string refused = "job 2 on Days has 21 positions so far, and a run holds at most 20";
  static const struct {
    const char* what;
    std::string workforce;
    bool taken;
  } cases[] = {
      {"20 in one task", of({4}), true},
      {"20 in two tasks", of({6, 6}), true},
      {"20 on Days and 20 on Swing", of({4, 7}), true},
      {"20 of job 2 and 3 of job 1 on Days", of({4, 1}), true},
      {"21 in two tasks", of({4, 5}), false},
      {"21 in three tasks", of({6, 5, 6}), false},
  };
  for (const auto& c : cases) {
    WorkForceEdit e(c.workforce, tasks, jobs);
    EXPECT_EQ(e.first_refused().has_value(), !c.taken) << c.what;
    EXPECT_EQ(e.refusal(e.size() - 1), c.taken ? "" : refused) << c.what;
    EXPECT_EQ(workforce_fit_fault(c.workforce, tasks).has_value(), !c.taken) << c.what;
  }
}

TEST_F(WorkForceEditTest, AWorkForceHoldsAtMost255Tasks) {
  WorkForceEdit e(std::string(255, static_cast<char>(101)), tasks, jobs);
  EXPECT_EQ(e.insert(0, 1), "A work force holds at most 255 tasks");
  EXPECT_EQ(e.size(), 255);
}

// SCHEDULE's own screens write money in the width the amount needs, rounded
// as CREWLIST rounds it, never with the reports' sign of an overflowing field.
TEST(MoneyText, TheWidthTheAmountNeeds) {
  static const struct {
    double amount;
    const char* text;
  } cases[] = {
      {0, "$0.00"},           {4.5, "$4.50"},          {99.995, "$100.00"},
      {1100.345, "$1100.35"}, {19515.91, "$19515.91"}, {999999, "$999999.00"},
      {-3.1, "-$3.10"},
  };
  for (const auto& c : cases) EXPECT_EQ(money_text(c.amount), c.text) << c.amount;
}

}  // namespace
}  // namespace crew
