/*
 * Turns a task's staffing code into lines priced from the job table, then sums those lines into
 * the task's totals.
 */
#include "reports/task_costs.h"

#include <string>

#include "data/numeric.h"
#include "shell/formulas.h"

namespace crew {

std::vector<StaffingLine> staffing_lines(const JobTable& jobs, const Task& task) {
  std::vector<StaffingLine> lines;
  for (const StaffingGroup& g : staffing_groups(task.staffingcode)) {
    StaffingLine line;
    line.persons = g.persons;
    line.job = g.job;
    line.wage = numeric_value(jobs.job_or_empty(g.job).basewage);
    line.cost = static_cast<double>(g.persons) * line.wage;
    lines.push_back(line);
  }
  return lines;
}

TaskTotals task_totals(const std::vector<StaffingLine>& lines, int t) {
  // Summing in a double lets the count grow past 16 bits without wrapping, so whole16 sees the
  // true sum; no lines give 0 and 0.
  double persons = 0;
  TaskTotals totals;
  for (const StaffingLine& line : lines) {
    persons += line.persons;
    totals.taskcost += line.cost;
  }
  totals.taskpersons = whole16(persons, "TASK.INF", "task " + std::to_string(t) + ": persons");
  return totals;
}

}  // namespace crew
