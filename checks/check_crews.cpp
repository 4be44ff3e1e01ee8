// JOBLIST.INF, TASK.INF and FORCE.INF: the values the scheduler and the
// reports cannot use, or would use in a way the user does not expect.
#include <cmath>
#include <cstdio>
#include <map>

#include "checks/check.h"
#include "checks/places.h"
#include "data/force_file.h"
#include "data/numeric.h"
#include "data/task_table.h"
#include "data/work_force.h"
#include "platform/utf8_text.h"

namespace crew::checks {

namespace {

std::string shown(std::string_view text) { return "\"" + cp437_to_utf8(text) + "\""; }

// True when `text` is a decimal number as a person writes one: digits with an
// optional point and decimals, blanks around them allowed.
bool is_plain_decimal(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool digits = false, point = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if (ch == '.' && !point) {
      // A second point falls through to the refusal below, so "1.2.3" is not plain; neither is a
      // sign.
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit must have been met: "5." and ".5" pass, while "." and blanks alone do not.
  return digits;
}

std::string number_text_of(double v) {
  char buf[64];
  // %g drops trailing zeros, so 3.0 is shown as 3 and 2.50 as 2.5.
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

void check_jobs(const Workplace& w, Problems& out) {
  const std::vector<JobEntry>& jobs = *w.jobs;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const int place = static_cast<int>(i) + 1;
    const JobEntry& e = jobs[i];
    const Place where = job_place(place);
    // Compared without rounding: a stored 2.4 in second place is reported even though it rounds to
    // 2.
    if (e.number != place) {
      out.push_back({w.names.joblist, where,
                     "its job number is " + number_text_of(e.number) +
                         ": CREWSET takes it for job " + std::to_string(place) +
                         " (its place in the file), CREWLIST for job " +
                         number_text_of(round_half_away(e.number)) +
                         " (the jobs are numbered 1, 2, 3 ... in file order)"});
    }
    const std::string& wage = e.job.basewage;
    if (!is_plain_decimal(wage)) {
      // Only text that is not plain gets here, so a wage written as 0 or 0.00 is never reported. A
      // value of 0 therefore comes from text with no usable number in it, and any other value is
      // shown as the programs read it.
      const double v = numeric_value(wage);
      out.push_back({w.names.joblist, job_place(place, kBaseWagePart),
                     shown(wage) + (v == 0 ? " is not a number: the costs count it as 0"
                                           : " is not a plain number: the programs take it as " +
                                                 number_text_of(v))});
    }
    if (e.job.jobdescription.size() > 75) {
      out.push_back({w.names.joblist, job_place(place, kDescriptionPart),
                     std::to_string(e.job.jobdescription.size()) +
                         " characters: the heading of the result listing holds at most 75"});
    }
  }
}

void check_tasks(const Workplace& w, Problems& out) {
  const std::vector<Task>& tasks = *w.tasks;
  // -1 stands for a job list that is not there. Job numbers are then tested only against the lower
  // bound, and the message leaves out the range.
  const int jobcount = w.jobs ? static_cast<int>(w.jobs->size()) : -1;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const Place where = task_place(static_cast<int>(i) + 1, kStaffingCodePart);
    const std::string& code = tasks[i].staffingcode;
    bool digits = true;
    for (char ch : code) digits = digits && ch >= '0' && ch <= '9';
    // An empty code ends its checks here; its length of 0 would otherwise be reported a second
    // time by the test for whole groups.
    if (code.empty()) {
      out.push_back({w.names.tasks, where, "empty: the task needs nobody, on shift 0 (None)"});
      continue;
    }
    if (!digits) {
      out.push_back({w.names.tasks, where,
                     shown(code) + " holds characters other than digits, which count as 0"});
    }
    // Whole groups of four and the shift digit give lengths of 1, 5, 9 and so on, which all leave
    // 1. A code of 8 characters leaves 0 and is reported; a lone shift digit passes.
    if (code.size() % 4 != 1) {
      out.push_back({w.names.tasks, where,
                     shown(code) + " has " + std::to_string(code.size()) +
                         " characters, not groups of four and one shift digit: its last "
                         "character counts as the shift and also as part of a group"});
    }
    const int shift = staffing_shift(code);
    if (shift == 0) {
      out.push_back({w.names.tasks, where,
                     "shift 0 (None): a run never fills these positions, so it never reaches "
                     "0 positions to fill"});
    } else if (shift < 0 || shift > kMaxShift) {
      out.push_back({w.names.tasks, where,
                     "shift " + std::to_string(shift) +
                         " does not exist (1 Days, 2 Swing, 3 Grave, 4 Relief): CREWSET stops "
                         "with \"Subscript out of range\" when the work force holds this task"});
    }
    // Persons are added up per job over the whole code, because the limit applies to a job and not
    // to one group: groups asking for 60 and 50 of job 3 count as 110 positions.
    std::map<int, int> positions;
    std::map<int, int> first_group;  // of each job
    const std::vector<StaffingGroup> groups = staffing_groups(code);
    // A finding of a group names the group as the place's field, so that a
    // screen can go to its row.
    auto of_group = [&where](std::size_t g) {
      // Works on a copy, so the staffing code's own place stays unchanged for the other findings.
      // Groups are numbered from 1 in the field, as in the message.
      Place at = where;
      at.field = static_cast<int>(g) + 1;
      return at;
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const StaffingGroup& group = groups[g];
      // A group that asks for nobody is passed over before its job is looked at, so an unused
      // group naming job 0 is no finding.
      if (group.persons <= 0) continue;
      positions[group.job] += group.persons;
      // emplace leaves an existing entry alone, so the job keeps the first group that asks for it.
      // The finding about too many positions points there, whichever group took the sum over the
      // limit.
      first_group.emplace(group.job, static_cast<int>(g));
      if (group.job < 1 || (jobcount >= 0 && group.job > jobcount)) {
        out.push_back({w.names.tasks, of_group(g),
                       "group " + std::to_string(g + 1) + " asks for " +
                           std::to_string(group.persons) + " of job " + std::to_string(group.job) +
                           ", which is not in " + w.names.joblist +
                           (jobcount >= 0 ? " (jobs 1 to " + std::to_string(jobcount) + ")" : "")});
      }
    }
    for (const auto& [job, n] : positions) {
      // The sums start afresh with each task, so this tests one task's demand and not that of the
      // work force together.
      if (n > kMaxSlots) {
        out.push_back({w.names.tasks, of_group(static_cast<std::size_t>(first_group[job])),
                       std::to_string(n) + " positions of job " + std::to_string(job) +
                           " on one shift: a run holds at most " + std::to_string(kMaxSlots)});
      }
    }
  }
}

void check_force(const Workplace& w, Problems& out) {
  const std::string& workforce = *w.workforce;
  const std::string& file = w.names.force_crewset;
  if (workforce.empty()) {
    out.push_back({file, "",
                   "the work force is empty: CREWSET shows its warning and goes back to "
                   "SCHEDULE without showing its menu"});
    return;
  }
  // As with the jobs, -1 means there is no task list to compare with, and only numbers below 1 are
  // reported.
  const int taskcount = w.tasks ? static_cast<int>(w.tasks->size()) : -1;
  for (std::size_t i = 0; i < workforce.size(); ++i) {
    // Each character of the work force is one task number. A missing task that stands there twice
    // is reported at both positions.
    const int t = task_number(workforce[i]);
    if (t < 1 || (taskcount >= 0 && t > taskcount)) {
      out.push_back({file, workforce_place(i + 1),
                     "task " + std::to_string(t) + " is not in " + w.names.tasks +
                         (taskcount >= 0 ? " (tasks 1 to " + std::to_string(taskcount) + ")" : "") +
                         ": it adds nobody"});
    }
  }
}

}  // namespace

void check_crews(const Workplace& w, Problems& out) {
  // The three checks dereference their data without asking, so each runs only when its part is
  // there. The others still run, with the bounds they can no longer test left out.
  if (w.jobs) check_jobs(w, out);
  if (w.tasks) check_tasks(w, out);
  if (w.workforce) check_force(w, out);
}

}  // namespace crew::checks
