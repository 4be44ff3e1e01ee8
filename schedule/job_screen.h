#pragma once

#include <string>

#include "save/save.h"
#include "schedule/job_edit.h"
#include "schedule/save_merge.h"
#include "schedule/schedule_state.h"
#include "widgets/form.h"
#include "widgets/list_screen.h"

namespace crew {

// "j": the jobs of JOBLIST.INF. When the programs stop on the file, its
// findings come first; the editor then starts from the jobs as CREWSET reads
// them (by their places), or from none when it cannot read them.
void jobs_screen(ScheduleState& st);

// The browser: number, bracket, description, base wage as money, and how
// many tasks' crews and employees' job choices name each job. Enter opens a
// job's form (bracket, description, base wage typed as a number); "a" adds a
// job at the end (at most 100); "r" removes the last job when nothing names
// it, and otherwise says what does; "s" saves; "h" shows the job's timeline;
// Esc and "m" go back, asking first when there are changes not saved. A save
// refused names the job and opens its form; one refused because another
// program changed the file offers to put the edit onto it as it now is.
class JobBrowser : public ListScreen {
 public:
  JobBrowser(ScheduleState& st, KeptFile file, std::vector<Job> jobs, TaskTable tasks,
             std::optional<std::vector<EmployeeRecord>> employees, bool rewrite);

  const JobEdit& edit() const { return edit_; }

 private:
  void draw_content() override;
  bool unsaved() const override { return edit_.changed(); }
  bool open_current();
  void add();
  bool remove();
  void open_form(int j, int part);
  // "h": the timeline of the job under the cursor; an undo made there is
  // followed.
  bool history();
  void save();
  TakeMerged take_merged();

  ScheduleState& st_;
  KeptFile file_;
  TaskTable tasks_;
  JobEdit edit_;
};

// A job's form: its bracket, description and base wage, with what names
// the job and what the check finds in it.
class JobForm : public FormContent {
 public:
  JobForm(Shell& sh, JobEdit& edit, int job, std::string message);

  int field_count() const override { return 3; }
  TextField field(int i) const override;
  std::string value(int i) const override;
  void set_value(int i, const std::string& text) override;
  void draw(int i) override;

 private:
  // What field i means, for the lines under the fields.
  std::string meaning(int i) const;

  Shell& sh_;
  JobEdit& edit_;
  int job_;
  std::string message_;
};

}  // namespace crew
