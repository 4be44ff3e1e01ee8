/*
 * Holds the edited copy of the tasks beside the copy last saved, and tells the two apart by
 * content. Changes go to the edited copy alone until mark_saved or rebase brings the saved one up
 * to date. Because the work force names tasks by position, tasks are added and removed only at the
 * end. Two helpers turn a staffing code into form rows and back.
 */
#include "schedule/task_edit.h"

#include "checks/check.h"
#include "checks/places.h"
#include "data/force_file.h"
#include "data/item_writer.h"
#include "data/numeric.h"
#include "data/task_file.h"
#include "reading/workplace.h"
#include "schedule/save_check.h"

namespace crew {

namespace {

bool same(const Task& a, const Task& b) {
  return a.taskname == b.taskname && a.staffingcode == b.staffingcode;
}

std::string two_digits(std::string_view typed) {
  const double v = whole_value(typed);
  // Clamped while still a double, so a long number cannot overflow the int: "7" gives "07" and
  // "120" gives "99".
  const int n = v < 0 ? 0 : v > 99 ? 99 : static_cast<int>(v);
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::vector<CrewRow> crew_rows(std::string_view staffingcode) {
  std::vector<CrewRow> rows;
  for (const StaffingGroup& g : staffing_groups(staffingcode)) {
    rows.push_back({std::to_string(g.persons), std::to_string(g.job)});
  }
  return rows;
}

std::string staffing_code(const std::vector<CrewRow>& rows, char shift) {
  std::string code;
  for (const CrewRow& r : rows) {
    // Rows of 2 of job 7 and 1 of job 4 on shift '1' give "020701041". A row with a job but no
    // persons is kept, as "0007" for job 7.
    if (whole_value(r.count) == 0 && r.job.empty()) continue;
    code += two_digits(r.count) + two_digits(r.job);
  }
  return code + shift;
}

// tasks_ copies the member saved_, not the parameter, which has been moved from by then. This
// relies on saved_ being declared first.
TaskEdit::TaskEdit(std::vector<Task> saved, JobTable jobs, int jobcount, std::string workforce,
                   bool rewrite)
    : saved_(std::move(saved)),
      tasks_(saved_),
      jobs_(std::move(jobs)),
      jobcount_(jobcount),
      workforce_(std::move(workforce)),
      rewrite_(rewrite) {}

TaskFacts TaskEdit::facts(int t) const { return task_facts(task(t), jobs_, t); }

std::optional<std::string> TaskEdit::add() {
  if (size() >= TaskTable::kMaxTask) {
    return "TASK.INF holds at most " + std::to_string(TaskTable::kMaxTask) + " tasks";
  }
  tasks_.push_back(Task{"", "1"});
  return std::nullopt;
}

int TaskEdit::uses(int t) const {
  int n = 0;
  for (char ch : workforce_) n += task_number(ch) == t;
  return n;
}

std::optional<std::string> TaskEdit::remove(int t) {
  // Removing an earlier task would shift the later ones down, and the work force would then name
  // the wrong tasks.
  if (t != size()) {
    return "Only the last task can be removed: the work force names tasks by their places in "
           "TASK.INF";
  }
  if (const int n = uses(t)) {
    return "Task " + std::to_string(t) + " cannot be removed: the work force holds it " +
           (n == 1 ? std::string("once") : std::to_string(n) + " times");
  }
  tasks_.pop_back();
  return std::nullopt;
}

reading::Problems TaskEdit::findings(int t) const {
  reading::Workplace w;
  w.names.tasks = "TASK.INF";
  w.names.joblist = "JOBLIST.INF";
  w.tasks = tasks_;
  // Blank entries are enough to give the check the number of jobs. At -1 the list stays unset,
  // which differs from a list of no jobs.
  if (jobcount_ >= 0) w.jobs = std::vector<JobEntry>(static_cast<std::size_t>(jobcount_));
  reading::Problems all;
  checks::check_crews(w, all);
  reading::Problems out;
  // The check covers all the tasks at once, so the problems of the others are dropped here.
  for (const reading::Problem& p : all) {
    if (p.file == "TASK.INF" && place_number(p, Place::Unit::kTask) == t) out.push_back(p);
  }
  if (auto fault = item_text_fault(task(t).taskname)) {
    out.push_back({"TASK.INF", checks::task_place(t, "name"), *fault});
  }
  // Each row takes four characters and the shift one: 63 rows make 253, within an item's 255, and
  // 64 would make 257.
  if (auto fault = item_text_fault(task(t).staffingcode)) {
    out.push_back({"TASK.INF", checks::task_place(t, checks::kStaffingCodePart),
                   *fault + ": a task holds at most 63 rows of crews"});
  }
  return out;
}

int TaskEdit::first_refused() const {
  for (int t = 1; t <= size(); ++t) {
    if (!findings(t).empty()) return t;
  }
  return 0;
}

TaskTable TaskEdit::table() const {
  TaskTable table;
  for (int t = 1; t <= size(); ++t) table.set(t, task(t));
  table.taskcount = static_cast<std::int16_t>(size());
  return table;
}

std::string TaskEdit::bytes() const { return task_file_bytes(table()); }

bool TaskEdit::changed() const {
  // The size test comes first so that the loop can index both lists. An edit put back by hand
  // counts as no change, unless rewrite_ is set.
  if (rewrite_ || saved_.size() != tasks_.size()) return true;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (!same(saved_[i], tasks_[i])) return true;
  }
  return false;
}

}  // namespace crew
