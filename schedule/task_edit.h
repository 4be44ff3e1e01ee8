#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/job_table.h"
#include "data/task_table.h"
#include "reading/problem.h"
#include "schedule/task_facts.h"

namespace crew {

// The tasks of TASK.INF being edited, numbered 1, 2, 3 ... by their place in
// the file, which is how the work force names them.
class TaskEdit {
 public:
  // `jobs`: the job list as CREWLIST loads it (the costs), `jobcount` its
  // jobs (-1 when it cannot be loaded). `workforce`: FORCE.INF's tasks.
  // `rewrite`: the file is one the programs stop on, so that even the tasks
  // as they were read are a change to save.
  TaskEdit(std::vector<Task> saved, JobTable jobs, int jobcount, std::string workforce,
           bool rewrite = false);

  int size() const { return static_cast<int>(tasks_.size()); }
  // Task t (1..size()).
  const Task& task(int t) const { return tasks_.at(static_cast<std::size_t>(t - 1)); }
  void set(int t, Task task) { tasks_.at(static_cast<std::size_t>(t - 1)) = std::move(task); }
  TaskFacts facts(int t) const;
  const JobTable& jobs() const { return jobs_; }
  int jobcount() const { return jobcount_; }

  // A new task at the end: no name, no crew, on Days; refused at 100 tasks.
  std::optional<std::string> add();
  // Removes task t, refused unless it is the last task and the work force
  // does not hold it.
  std::optional<std::string> remove(int t);
  // How often the work force holds task t.
  int uses(int t) const;

  // What the check finds in task t ("task 3, staffing code: ...").
  reading::Problems findings(int t) const;
  int first_refused() const;

  TaskTable table() const;
  std::string bytes() const;
  bool changed() const;
  void mark_saved() {
    saved_ = tasks_;
    rewrite_ = false;
  }
  // Starts again from `saved`, the file as it is now (what a save checks
  // against and what counts as no change), with `tasks` as the edit: another
  // program's change with this one's put onto it.
  void rebase(std::vector<Task> saved, std::vector<Task> tasks) {
    saved_ = std::move(saved);
    tasks_ = std::move(tasks);
    rewrite_ = false;
  }

 private:
  std::vector<Task> saved_;
  std::vector<Task> tasks_;
  JobTable jobs_;
  int jobcount_;
  std::string workforce_;
  bool rewrite_;
};

// One row of a task's crew as a form holds it: a count of persons and a job
// number, each as typed (digits).
struct CrewRow {
  std::string count;
  std::string job;
  bool operator==(const CrewRow&) const = default;
};

// The rows of a staffing code's groups.
std::vector<CrewRow> crew_rows(std::string_view staffingcode);
// A staffing code of crew rows and a shift: each row with a count as two
// digits and its job as two, then the shift digit. Rows without a count (or
// with 0) and without a job are left out.
std::string staffing_code(const std::vector<CrewRow>& rows, char shift);

}  // namespace crew
