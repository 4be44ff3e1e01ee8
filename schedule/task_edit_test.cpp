/*
 * Checks the conversion between staffing codes and crew rows, then takes one TaskEdit through
 * refused removals, an addition, faulty edits and a removal. The steps of the second test build on
 * each other, so their order matters.
 */
#include "schedule/task_edit.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(CrewRows, AStaffingCodeAndItsRowsBothWays) {
  // The code splits into 0207, 0204 and 0219, and the final 1 is the shift.
  EXPECT_EQ(crew_rows("0207020402191"),
            (std::vector<CrewRow>{{"2", "7"}, {"2", "4"}, {"2", "19"}}));
  EXPECT_EQ(crew_rows("1"), std::vector<CrewRow>{});
  // In the second case only 3 of job 20 survives, giving 0320 and the shift 4.
  static const struct {
    std::vector<CrewRow> rows;
    char shift;
    const char* code;
  } cases[] = {
      {{{"2", "7"}, {"1", "11"}}, '1', "020701111"},
      {{{"3", "20"}, {"", ""}, {"0", ""}}, '4', "03204"},
      {{}, '2', "2"},
      {{{"", "5"}}, '3', "00053"},  // a job without a count: no persons of it
  };
  for (const auto& c : cases) EXPECT_EQ(staffing_code(c.rows, c.shift), c.code) << c.code;
}

TEST(TaskEdit, RemovesOnlyAnUnusedLastTaskAndNamesWhatIsWrong) {
  JobTable jobs;
  jobs.set(1, Job{"1", "Clerk", "4.50"});
  jobs.jobcount = 1;
  // Character 102 stands for task 2, so the work force holds B once and A not at all.
  TaskEdit e({Task{"A", "01011"}, Task{"B", "01011"}}, jobs, 1, std::string(1, char(102)));
  EXPECT_EQ(e.remove(1),
            "Only the last task can be removed: the work force names tasks by their places in "
            "TASK.INF");
  EXPECT_EQ(e.remove(2), "Task 2 cannot be removed: the work force holds it once");
  EXPECT_EQ(e.add(), std::nullopt);
  EXPECT_EQ(e.task(3).staffingcode, "1");
  // 0102 asks for one person of job 2, while the list has only job 1.
  e.set(3, Task{"C", "01021"});
  ASSERT_EQ(e.findings(3).size(), 1u);
  EXPECT_EQ(e.findings(3)[0].text(),
            "TASK.INF, task 3, staffing code: group 1 asks for 1 of job 2, which is not in "
            "JOBLIST.INF (jobs 1 to 1)");
  EXPECT_EQ(e.first_refused(), 3);
  // One person at 4.50.
  EXPECT_DOUBLE_EQ(e.facts(1).cost, 4.50);
  e.set(3, Task{"C", std::string(257, '0') + "1"});
  EXPECT_FALSE(e.findings(3).empty()) << "a staffing code longer than a text item";
  // Findings do not block a removal; only place and use count.
  EXPECT_EQ(e.remove(3), std::nullopt);
  // With task 3 gone the list equals the saved one again.
  EXPECT_FALSE(e.changed());
}

}  // namespace
}  // namespace crew
