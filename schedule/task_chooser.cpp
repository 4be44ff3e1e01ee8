#include "schedule/task_chooser.h"

#include "widgets/screen_text.h"
#include "schedule/task_row.h"
#include "shell/escape.h"

namespace crew {

namespace {

constexpr int kListTop = 5;
constexpr int kListRows = 15;
constexpr int kNumberRow = 21;
constexpr int kMessageRow = 24;

}  // namespace

TaskChooser::TaskChooser(Shell& sh, const WorkForceEdit& edit, int taskcount)
    : sh_(sh), edit_(edit), taskcount_(taskcount), list_(kListTop, kListRows) {
  list_.resize(taskcount_);
}

void TaskChooser::draw() {
  sh_.box("ADD A TASK TO THE WORK FORCE");
  put_text(sh_, 4, 1, task_row_heading(), kLastColumn);
  list_.draw(
      sh_, [this](int i) { return task_row(edit_.facts(i + 1)); },
      [this](int i) { return !edit_.facts(i + 1).fault.empty(); });
  if (taskcount_ == 0) {
    put_text(sh_, kListTop, 2, "TASK.INF holds no tasks yet.", kLastColumn - 1);
  }
  sh_.eb(kNumberRow);
  put_text(sh_, kNumberRow, 2, "Task number: " + typed_, 40);
  sh_.eb(22);
  sh_.eb(23);
  if (taskcount_ > 0) {
    const TaskFacts& f = edit_.facts(cursor_task());
    if (!f.fault.empty()) put_text(sh_, 23, 1, "! " + f.fault, kLastColumn, true);
  }
  sh_.eb(kMessageRow);
  const KeyName keys[] = {{"\x18\x19 PgUp PgDn Home End", "move"},
                          {"0-9", "task number"},
                          {"Enter", "add"},
                          {"Esc", "back"}};
  key_row(sh_, keys);
}

std::optional<int> TaskChooser::handle(const ScreenKey& key) {
  if (list_.navigate(key)) {
    typed_.clear();
    return std::nullopt;
  }
  if (key.code >= '0' && key.code <= '9') {
    const std::string candidate = typed_ + static_cast<char>(key.code);
    const int n = std::stoi(candidate);
    if (candidate.size() > 3 || n < 1 || n > taskcount_) {
      sh_.errtune();
    } else {
      typed_ = candidate;
      list_.set_cursor(n - 1);
    }
    return std::nullopt;
  }
  if (key.is_backspace()) {
    if (!typed_.empty()) typed_.pop_back();
    if (!typed_.empty()) list_.set_cursor(std::stoi(typed_) - 1);
    return std::nullopt;
  }
  if (key.is_enter() && taskcount_ > 0) return cursor_task();
  if (key.is_esc()) return 0;
  if (key.letter() == 'm') {
    if (may_leave(sh_, edit_.changed(), kMessageRow)) throw MenuEscape{};
    return std::nullopt;
  }
  sh_.errtune();
  return std::nullopt;
}

std::optional<int> TaskChooser::run() {
  for (;;) {
    draw();
    if (std::optional<int> chosen = handle(read_command_key(sh_))) {
      if (*chosen == 0) return std::nullopt;
      return chosen;
    }
  }
}

}  // namespace crew
