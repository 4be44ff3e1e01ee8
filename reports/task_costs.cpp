/*
 * Prices a task's staffing code group by group, then adds up the priced lines; persons and cost
 * are summed from the same lines, so both totals cover the same groups.
 */
#include "reports/task_costs.h"

#include <string>

#include "data/numeric.h"
#include "platform/fatal_stop.h"
#include "shell/formulas.h"

namespace crew {

std::vector<StaffingLine> staffing_lines(const JobTable& jobs, const Task& task) {
  return staffing_lines(jobs, staffing_groups(task.staffingcode));
}

std::vector<StaffingLine> staffing_lines(const JobTable& jobs,
                                         const std::vector<StaffingGroup>& groups) {
  std::vector<StaffingLine> lines;
  lines.reserve(groups.size());
  for (const StaffingGroup& g : groups) {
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
  // Summed as a double so that the 16-bit counts cannot wrap before the range check below: 20000 +
  // 20000 stays 40000, which is beyond 32767 and stops the program.
  double persons = 0;
  TaskTotals totals;
  for (const StaffingLine& line : lines) {
    persons += line.persons;
    totals.taskcost += line.cost;
  }
  const std::optional<std::int16_t> whole = whole16_of(persons);
  if (!whole) fatal_stop("Overflow", "TASK.INF", "task " + std::to_string(t) + ": persons");
  totals.taskpersons = *whole;
  return totals;
}

}  // namespace crew
