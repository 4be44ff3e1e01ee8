#include "schedule/task_facts.h"

#include <utility>

#include "reports/maskprint.h"
#include "reports/task_costs.h"
#include "shell/formulas.h"

namespace crew {

namespace {

// The facts of task t, named `name`, whose staffing code reads as `groups`
// on `shift`.
TaskFacts facts_of(const std::string& name, int shift, std::vector<StaffingGroup> groups,
                   const JobTable& jobs, int t) {
  TaskFacts f;
  f.task = t;
  f.name = name;
  f.shift = shift;
  f.groups = std::move(groups);
  if (f.shift < 0 || f.shift > 4) {
    f.fault = "task " + std::to_string(t) + " is on shift " + std::to_string(f.shift) +
              ", which does not exist (1 Days, 2 Swing, 3 Grave, 4 Relief)";
  }
  for (const StaffingGroup& g : f.groups) {
    if (f.fault.empty() && (g.job < 0 || g.job > 100 || g.persons < 0)) {
      f.fault = "task " + std::to_string(t) + " asks for " + std::to_string(g.persons) +
                " of job " + std::to_string(g.job) + ", which a run cannot hold";
    }
  }
  // A staffing code is one text item of at most 255 characters: its persons
  // stay far inside the 16 bits that task_totals allows.
  const TaskTotals totals = task_totals(staffing_lines(jobs, f.groups), t);
  f.persons = totals.taskpersons;
  f.cost = totals.taskcost;
  return f;
}

}  // namespace

TaskFacts task_facts(const TaskTable& tasks, const JobTable& jobs, int t) {
  // The table has its tasks' codes read already.
  if (!TaskTable::has_slot(t)) return task_facts(tasks.task_or_empty(t), jobs, t);
  return facts_of(tasks.task(t).taskname, tasks.shift(t), tasks.groups(t), jobs, t);
}

TaskFacts task_facts(const Task& task, const JobTable& jobs, int t) {
  return facts_of(task.taskname, staffing_shift(task.staffingcode),
                  staffing_groups(task.staffingcode), jobs, t);
}

std::string crews_text(const std::vector<StaffingGroup>& groups) {
  std::string out;
  for (const StaffingGroup& g : groups) {
    if (g.persons == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(g.persons) + " of job " + std::to_string(g.job);
  }
  return out.empty() ? "nobody" : out;
}

std::string shift_word(int shift) {
  if (shift < 0 || shift > 4) return "shift " + std::to_string(shift);
  // Trailing blanks are cut so that the word can stand inside a sentence as well as in a column.
  std::string name = shiftname(shift);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::string money_text(double cost) {
  const double values[] = {cost};
  // A field wider than any amount of a workplace (255 tasks of 63 crews of
  // 99 at 999.99 an hour), so that it always fits: only the blanks that pad
  // it are left out.
  std::string text = mask_text("$$##############.##", values);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace crew
