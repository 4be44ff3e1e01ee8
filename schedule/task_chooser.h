#pragma once

#include <optional>
#include <string>

#include "schedule/work_force_edit.h"
#include "shell/shell.h"
#include "widgets/list_screen.h"

namespace crew {

// The list of every task of TASK.INF to add one to the work force from, in
// the work-force screen's columns. The cursor keys choose a task, or its
// number is typed (the cursor jumps to it as the digits come; a number
// beyond the tasks stays as typed, and the message row names the tasks
// there are); Enter adds the task under the cursor, or refuses a number
// typed that names none; Esc goes back without one. "m" goes to the menu,
// asking first when the work force has changes not saved.
class TaskChooser : public ListScreen {
 public:
  // `edit` gives the tasks' facts and whether there are changes;
  // `taskcount` tasks are offered.
  TaskChooser(Shell& sh, const WorkForceEdit& edit, int taskcount);

  // Draws and reads keys until a task is chosen (its number) or Esc (nullopt).
  std::optional<int> choose();

  int cursor_task() const { return list().cursor() + 1; }

 private:
  void draw_content() override;
  bool unsaved() const override { return edit_.changed(); }
  // The task the digits typed name, 0 when they name none.
  int typed_task() const;
  std::string no_such_task(const std::string& typed) const;
  bool type_digit(const ScreenKey& key);
  void take_back_digit();
  bool add();

  const WorkForceEdit& edit_;
  int taskcount_;
  std::string typed_;
  std::optional<int> chosen_;
};

}  // namespace crew
