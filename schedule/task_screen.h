#pragma once

#include <string>
#include <vector>

#include "save/save.h"
#include "schedule/save_merge.h"
#include "schedule/schedule_state.h"
#include "schedule/task_edit.h"
#include "widgets/form.h"
#include "widgets/list_screen.h"

namespace crew {

// "t": the tasks of TASK.INF. When the programs stop on the file, its
// findings come first; the editor then starts from its tasks, or from none
// when it cannot be loaded.
void tasks_screen(ScheduleState& st);

// The browser: the tasks in the work-force screen's columns (number, name,
// shift, crews, hourly cost). Enter opens a task's form; "a" adds a task at
// the end (at most 100); "r" removes the last task when the work force does
// not hold it; "s" saves; "h" shows the task's timeline; Esc and "m" go
// back, asking first when there are changes not saved. A save refused names
// the task and opens its form; one refused because another program changed
// the file offers to put the edit onto it as it now is.
class TaskBrowser : public ListScreen {
 public:
  TaskBrowser(ScheduleState& st, KeptFile file, TaskEdit edit);

  const TaskEdit& edit() const { return edit_; }

 private:
  void draw_content() override;
  bool unsaved() const override { return edit_.changed(); }
  bool open_current();
  void add();
  bool remove();
  // Opens task t's form at field `field` (0 the name).
  void open_form(int t, int field = 0);
  // "h": the timeline of the task under the cursor; an undo made there is
  // followed.
  bool history();
  void save();
  TakeMerged take_merged();

  ScheduleState& st_;
  KeptFile file_;
  TaskEdit edit_;
};

// A task's form: its name, its shift (1 Days, 2 Swing, 3 Grave, 4 Relief)
// and its crews as a table of rows "count of job" with each job's
// description beside; a row left without a count and a job is dropped, and
// the empty row at the end adds one (63 rows at most, what a staffing code
// holds). The task's positions and hourly cost
// are shown as they change.
class TaskForm : public FormContent {
 public:
  TaskForm(Shell& sh, TaskEdit& edit, int task, std::string message);

  int field_count() const override { return 2 + 2 * static_cast<int>(rows_.size()); }
  TextField field(int i) const override;
  std::string value(int i) const override;
  void set_value(int i, const std::string& text) override;
  void draw(int i) override;

 private:
  // Writes the name, the shift and the rows back as the task.
  void store();
  int screen_row(int crew_row) const { return kCrewTop + crew_row - offset_; }

  static constexpr int kCrewTop = 10;
  static constexpr int kCrewRows = 10;
  static constexpr std::size_t kMaxCrewRows = 63;
  // The longest name whose heading the task list prints on one line, for
  // every task number: the heading is centred on column 30 and holds the
  // number, the name and the shift's name.
  static constexpr std::size_t kMaxTaskName = 63;

  Shell& sh_;
  TaskEdit& edit_;
  int task_;
  std::string name_;
  std::string shift_;
  std::vector<CrewRow> rows_;  // the last one always empty
  int offset_ = 0;             // the first crew row on the screen
  std::string message_;
};

}  // namespace crew
