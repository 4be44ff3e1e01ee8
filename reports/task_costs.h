#pragma once

#include <cstdint>
#include <vector>

#include "data/job_table.h"
#include "data/task_table.h"

namespace crew {

// One group of a task's staffing code with what it costs per hour.
struct StaffingLine {
  std::int16_t persons = 0;  // c
  std::int16_t job = 0;      // j
  double wage = 0;           // w: the numeric value of the job's base wage
  double cost = 0;           // c x w
};

// The groups of a staffing code, in order, priced with the base wages of
// `jobs`. A job number without an entry in the table (0 when job 0 was not
// loaded, a negative number) has the wage 0.
std::vector<StaffingLine> staffing_lines(const JobTable& jobs, const Task& task);
// The same of the groups read from a staffing code.
std::vector<StaffingLine> staffing_lines(const JobTable& jobs,
                                         const std::vector<StaffingGroup>& groups);

// `taskpersons` and `taskcost`: the sums over a task's groups.
struct TaskTotals {
  std::int16_t taskpersons = 0;
  double taskcost = 0;
};

// The totals of task t's staffing lines. A sum of persons beyond the 16-bit
// range (a staffing code far longer than a text item can be) ends the program
// with "Overflow" naming the task.
TaskTotals task_totals(const std::vector<StaffingLine>& lines, int t);

}  // namespace crew
