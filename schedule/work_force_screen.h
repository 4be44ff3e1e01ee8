#pragma once

#include <optional>
#include <string>

#include "data/job_table.h"
#include "data/task_table.h"
#include "save/save.h"
#include "schedule/save_merge.h"
#include "schedule/schedule_state.h"
#include "schedule/work_force_edit.h"
#include "widgets/list_screen.h"

namespace crew {

// "w": the work force on screen. Opens only when TASK.INF can be loaded (the
// work force is made of its tasks). When the programs stop on FORCE.INF its
// findings come first; the editor then starts from the work force, or from an
// empty one when the file cannot be loaded.
void work_force_screen(ScheduleState& st);

// The screen itself: one task a row (number, name, shift, crews, hourly
// cost), the totals below (positions by shift, the cost per hour). Keys: the
// cursor keys, "a" add a task (TaskChooser), "r" remove the task under the
// cursor, "u" and "d" move it up and down, "s" save, "h" the work force's
// timeline, Esc back; "m" the menu.
// A row that keeps CREWSET's run from taking the work force is marked "!" and
// its reason shown under the totals; such a work force is not saved. Saving
// writes FORCE.INF as CREWSET's work-force entry does (force_file_bytes,
// under the name CREWSET reads it, data_file_name) through save_kept_file. Leaving with changes not
// saved asks first.
class WorkForceScreen : public ListScreen {
 public:
  // `workforce`: what FORCE.INF holds, nullopt when it cannot be read.
  WorkForceScreen(ScheduleState& st, KeptFile force, std::optional<std::string> workforce,
                  TaskTable tasks, JobTable jobs, std::string notice);

  const WorkForceEdit& edit() const { return edit_; }
  int cursor() const { return list().cursor(); }

 private:
  void draw_content() override;
  bool unsaved() const override { return edit_.changed(); }
  void add();
  bool remove();
  bool move(const ScreenKey& key);
  // "h": the work force's timeline; an undo made there is followed.
  void history();
  void save();
  TakeMerged take_merged();

  ScheduleState& st_;
  KeptFile force_;
  TaskTable tasks_;
  JobTable jobs_;
  WorkForceEdit edit_;
  std::string notice_;  // what the screen shows under the list (a table it lacks)
};

}  // namespace crew
