/*
 * Keeps the job list being edited beside the list last saved, and answers what a screen must know
 * before changing or saving it. A job's number is its position, counted from 1, so vector accesses
 * subtract one and removal works only at the end: anything else would renumber jobs that crews and
 * employees name by number. Refusals come back as sentences, with an empty string or nullopt
 * meaning go ahead.
 */
#include "schedule/job_edit.h"

#include "checks/check.h"
#include "checks/places.h"
#include "data/employee_file.h"
#include "data/job_list_file.h"
#include "data/numeric.h"
#include "data/sorts.h"
#include "reading/workplace.h"
#include "schedule/save_check.h"

namespace crew {

// jobs_ is copied from saved_, which works because the class declares saved_ first. The task table
// is held by reference and must outlive this object and its copies.
JobEdit::JobEdit(std::vector<Job> saved, const TaskTable& tasks,
                 std::optional<std::vector<EmployeeRecord>> employees, bool rewrite)
    : saved_(std::move(saved)),
      jobs_(saved_),
      tasks_(tasks),
      employees_(std::move(employees)),
      rewrite_(rewrite) {}

// Counts the characters after the point: "12.345" has 6 - 2 - 1 = 3 and is refused, while "12."
// has none and passes. A text without a point passes too, even an empty one; findings() judges
// whether the wage can be saved.
std::string JobEdit::refusal(Part part, const std::string& text) {
  if (part != kWage) return "";
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return "";
  if (text.find('.', point + 1) != std::string::npos) return "A base wage has one decimal point";
  if (text.size() - point - 1 > 2) return "A base wage has at most two decimals, the cents";
  return "";
}

std::string JobEdit::print_warning(Part part, const std::string& text) {
  if (part == kBracket && text.size() > kTaskListBracket) {
    return "The task list has room for " + std::to_string(kTaskListBracket) +
           " characters of a bracket: its lines of this job go on on a second line.";
  }
  if (part == kDescription && text.size() > kTaskListDescription) {
    return "The task list has room for " + std::to_string(kTaskListDescription) +
           " characters of a description: its lines of this job go on on a second line.";
  }
  return "";
}

std::string JobEdit::value(int j, Part part) const {
  const Job& a = job(j);
  return part == kBracket ? a.jobbracket : part == kDescription ? a.jobdescription : a.basewage;
}

void JobEdit::set_value(int j, Part part, std::string text) {
  Job& a = jobs_.at(static_cast<std::size_t>(j - 1));
  (part == kBracket       ? a.jobbracket
   : part == kDescription ? a.jobdescription
                          : a.basewage) = std::move(text);
}

std::optional<std::string> JobEdit::add() {
  if (size() >= JobTable::kMaxJob) {
    return "JOBLIST.INF holds at most " + std::to_string(JobTable::kMaxJob) + " jobs";
  }
  jobs_.push_back(Job{});
  return std::nullopt;
}

std::optional<std::string> JobEdit::remove(int j) {
  if (j != size()) {
    return "Only the last job can be removed: a job's number is its place in JOBLIST.INF";
  }
  // Must come before the counting below: without employees choices_naming() gives -1, which the if
  // statements would take as a count.
  if (!employees_) {
    return "Not removed: EMPLFILE.INF cannot be read, so what names job " + std::to_string(j) +
           " is not known";
  }
  std::vector<std::string> names;
  if (const int n = crews_naming(j)) {
    names.push_back(std::to_string(n) + (n == 1 ? " crew" : " crews"));
  }
  if (const int n = choices_naming(j)) {
    names.push_back(std::to_string(n) + (n == 1 ? " employee's choices" : " employees' choices"));
  }
  if (const int n = preferred_naming(j)) {
    names.push_back(std::to_string(n) + (n == 1 ? " preferred job" : " preferred jobs"));
  }
  if (!names.empty()) {
    std::string what;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Three entries become "1 crew, 5 employees' choices and 1 preferred job"; with two, only "
      // and " stands between them.
      what += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return "Not removed: job " + std::to_string(j) + " is in " + what;
  }
  jobs_.pop_back();
  return std::nullopt;
}

int JobEdit::crews_naming(int j) const {
  int n = 0;
  for (int t = 1; t <= tasks_.taskcount; ++t) {
    // The break makes this a count of tasks, not of groups: a crew that lists job j twice counts
    // once. Groups with 0 persons do not count.
    for (const StaffingGroup& g : staffing_groups(tasks_.task_or_empty(t).staffingcode)) {
      if (g.job == j && g.persons != 0) {
        ++n;
        break;
      }
    }
  }
  return n;
}

int JobEdit::choices_naming(int j) const {
  if (!employees_) return -1;
  int n = 0;
  for (const EmployeeRecord& e : *employees_) {
    if (e.jobchoices.find(job_choice_character(j)) != std::string::npos) ++n;
  }
  return n;
}

int JobEdit::preferred_naming(int j) const {
  if (!employees_) return -1;
  int n = 0;
  for (const EmployeeRecord& e : *employees_) n += whole_value(e.prefjob) == j;
  return n;
}

// Runs the check on a workplace holding nothing but the edited jobs, numbered by place, then keeps
// the problems placed at job j. Each call checks the whole list, and first_refused() makes one
// such call per job until it meets a finding.
reading::Problems JobEdit::findings(int j) const {
  reading::Workplace w;
  w.names.joblist = "JOBLIST.INF";
  std::vector<JobEntry> entries;
  for (int i = 1; i <= size(); ++i) entries.push_back(JobEntry{static_cast<double>(i), job(i)});
  w.jobs = std::move(entries);
  reading::Problems all;
  checks::check_crews(w, all);
  reading::Problems out;
  for (const reading::Problem& p : all) {
    if (place_number(p, Place::Unit::kJob) == j) out.push_back(p);
  }
  // The limit of 327.67 is 32767 in cents, the largest signed 16-bit number.
  if (auto cents = wage_cents(job(j).basewage, j); !cents) {
    out.push_back(
        {"JOBLIST.INF", checks::job_place(j, checks::kBaseWagePart),
         "the programs' job sort takes wages up to 327.67: \"" + cents.fault().error + "\""});
  }
  return out;
}

int JobEdit::first_refused() const {
  for (int j = 1; j <= size(); ++j) {
    if (!findings(j).empty()) return j;
  }
  return 0;
}

// The place decides the slot, so a list read with a job numbered 102 in second place is written
// back with that job as number 2.
JobTable JobEdit::table() const {
  JobTable t;
  for (int j = 1; j <= size(); ++j) t.set(j, job(j));
  t.jobcount = static_cast<std::int16_t>(size());
  return t;
}

std::string JobEdit::bytes() const { return job_list_bytes(table()); }

}  // namespace crew
