#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/employee_file.h"
#include "data/job_table.h"
#include "data/task_table.h"
#include "reading/problem.h"

namespace crew {

// The jobs of JOBLIST.INF being edited, numbered 1, 2, 3 ... by their place
// in the file (which is what a job number is), with what names each: the
// tasks' crews and the employees' job choices and preferred jobs.
class JobEdit {
 public:
  // The three texts a job has.
  enum Part { kBracket = 0, kDescription = 1, kWage = 2 };

  // What CREWLIST's reports have room for. The job list prints the bracket
  // in columns 15 to 22 and the description in 23 to 64, the base wage from
  // 65; a longer text pushes the rest of the job's line onto the next. The
  // task list's lines print the description in columns 6 to 39 and two
  // characters of the bracket after "Bkt " before the count at 46.
  static constexpr std::size_t kBracketLength = 8;
  static constexpr std::size_t kDescriptionLength = 42;
  static constexpr std::size_t kTaskListBracket = 2;
  static constexpr std::size_t kTaskListDescription = 34;
  static constexpr std::size_t kWageLength = 6;

  // Why a form's text cannot stand as the part (a wage with two decimal
  // points or more than two decimals); empty when it can. The lengths are
  // the fields' own.
  static std::string refusal(Part part, const std::string& text);
  // The report a part as long as `text` breaks, in a sentence; empty when
  // every report prints it in its place.
  static std::string print_warning(Part part, const std::string& text);

  // `employees`: the records as the programs read them, nullopt when they
  // cannot be read (then a job cannot be removed).
  // `rewrite`: the file is one the programs stop on, so that even the jobs
  // as they were read are a change to save.
  JobEdit(std::vector<Job> saved, const TaskTable& tasks,
          std::optional<std::vector<EmployeeRecord>> employees, bool rewrite = false);

  int size() const { return static_cast<int>(jobs_.size()); }
  // Job j (1..size()).
  const Job& job(int j) const { return jobs_.at(static_cast<std::size_t>(j - 1)); }
  std::string value(int j, Part part) const;
  void set_value(int j, Part part, std::string text);

  // A new job at the end, its texts empty; refused at 100 jobs.
  std::optional<std::string> add();
  // Removes job j, refused (with what still names it) unless it is the last
  // job and nothing names it.
  std::optional<std::string> remove(int j);

  // How many tasks' crews name job j (with persons), how many employees have
  // it among their job choices, and as their preferred job (-1 when the
  // employees cannot be read).
  int crews_naming(int j) const;
  int choices_naming(int j) const;
  int preferred_naming(int j) const;

  // What the check finds in job j ("job 4, base wage: ..."), and a wage too
  // high for the programs' job sort.
  reading::Problems findings(int j) const;
  // The first job with a finding, 0 when none.
  int first_refused() const;

  // The table as the scheduler loads it (the n-th job in slot n).
  JobTable table() const;
  std::string bytes() const;
  bool changed() const { return rewrite_ || jobs_ != saved_; }
  void mark_saved() {
    saved_ = jobs_;
    rewrite_ = false;
  }
  // Starts again from `saved`, the file as it is now (what a save checks
  // against and what counts as no change), with `jobs` as the edit: another
  // program's change with this one's put onto it.
  void rebase(std::vector<Job> saved, std::vector<Job> jobs) {
    saved_ = std::move(saved);
    jobs_ = std::move(jobs);
    rewrite_ = false;
  }

 private:
  std::vector<Job> saved_;
  std::vector<Job> jobs_;
  const TaskTable& tasks_;
  std::optional<std::vector<EmployeeRecord>> employees_;
  bool rewrite_;
};

}  // namespace crew
