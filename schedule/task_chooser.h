#pragma once

#include <optional>
#include <string>

#include "widgets/screen_key.h"
#include "widgets/scroll_list.h"
#include "schedule/work_force_edit.h"
#include "shell/shell.h"

namespace crew {

// The list of every task of TASK.INF to add one to the work force from, in
// the work-force screen's columns. The cursor keys choose a task, or its
// number is typed (the cursor jumps to it as the digits come); Enter adds the
// task under the cursor, Esc goes back without one. "m" goes to the menu,
// asking first when the work force has changes not saved.
class TaskChooser {
 public:
  // `edit` gives the tasks' facts and whether there are changes;
  // `taskcount` tasks are offered.
  TaskChooser(Shell& sh, const WorkForceEdit& edit, int taskcount);

  void draw();
  // Handles one key: the task chosen, 0 for Esc, nullopt to go on.
  std::optional<int> handle(const ScreenKey& key);
  // Draws and reads keys until a task is chosen (its number) or Esc (nullopt).
  std::optional<int> run();

  int cursor_task() const { return list_.cursor() + 1; }

 private:
  Shell& sh_;
  const WorkForceEdit& edit_;
  int taskcount_;
  ScrollList list_;
  std::string typed_;
};

}  // namespace crew
