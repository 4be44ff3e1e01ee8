#include "data/task_table.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/job_table.h"
#include "platform/fake/stop_of.h"

namespace crew {
namespace {

using Groups = std::vector<StaffingGroup>;

TEST(StaffingCode, DecodesGroupsAndTheShift) {
  static const struct {
    const char* code;
    Groups groups;
    int shift;
  } cases[] = {
      {"020301011", {{2, 3}, {1, 1}}, 1},   // the nine-character example
      {"020501123", {{2, 5}, {1, 12}}, 3},  // 2 of job 5, 1 of job 12 on Grave
      {"4", {}, 4},                         // one character: nobody
      {"0203", {{2, 3}}, 3},                // the last character also ends the group
      {"", {}, 0},
      {"00051", {{0, 5}}, 1},            // a count of 00 needs nobody
      {"02", {{2, 0}}, 2},               // a missing job contributes nothing
      {"0207x", {{2, 7}}, 0},            // a last character that is no digit: shift 0
      {"0207017", {{2, 7}, {1, 7}}, 7},  // a one-character job at the end
      {" 2 71", {{2, 7}}, 1},            // blanks in a pair are skipped
      {"ab0c1", {{0, 0}}, 1},            // a pair without a number is 0
  };
  TaskTable table;
  table.set(7, {"Before", "0999991"});
  for (const auto& c : cases) {
    EXPECT_EQ(staffing_groups(c.code), c.groups) << c.code;
    EXPECT_EQ(staffing_shift(c.code), c.shift) << c.code;
    // A task set into the table has its code read with it, in place of the
    // code it had before.
    table.set(7, {"Task", c.code});
    EXPECT_EQ(table.groups(7), c.groups) << c.code;
    EXPECT_EQ(table.shift(7), c.shift) << c.code;
  }
  EXPECT_EQ(TaskTable().groups(100), Groups{}) << "an empty slot";
}

TEST(TaskTable, TaskshiftReadsTheTasksCode) {
  TaskTable t;
  t.set(1, {"Clean", "020301011"});
  t.set(2, {"Guard", "01054"});
  EXPECT_EQ(taskshift(t, 1), 1);
  EXPECT_EQ(taskshift(t, 2), 4);
  EXPECT_EQ(taskshift(t, 0), 0);
  EXPECT_EQ(taskshift(t, 55), 0);
  EXPECT_EQ(taskshift(t, 500), 0);  // no such task: an empty code
}

TEST(Tables, AccessOutsideTheSlotsIsAnErrorStop) {
  TaskTable tasks;
  JobTable jobs;
  for (int bad : {-1, 101, 32767}) {
    for (const auto& access : {std::function<void()>([&] { tasks.task(bad); }),
                               std::function<void()>([&] { tasks.groups(bad); }),
                               std::function<void()>([&] { tasks.shift(bad); })}) {
      auto t = stop_of(access);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->error, "Subscript out of range");
      EXPECT_EQ(t->where, "task " + std::to_string(bad));
    }
    auto j = stop_of([&] { jobs.set(bad, {}); });
    ASSERT_TRUE(j);
    EXPECT_EQ(j->message(),
              "Subscript out of range (JOBLIST.INF, job " + std::to_string(bad) + ")");
    EXPECT_EQ(jobs.job_or_empty(bad).jobdescription, "");
    EXPECT_EQ(tasks.task_or_empty(bad).staffingcode, "");
  }
  jobs.set(0, {"1", "Zero", "1.00"});
  jobs.set(100, {"2", "Hundred", "2.00"});
  EXPECT_EQ(jobs.job(0).jobdescription, "Zero");
  EXPECT_EQ(jobs.job_or_empty(100).jobdescription, "Hundred");
}

}  // namespace
}  // namespace crew
