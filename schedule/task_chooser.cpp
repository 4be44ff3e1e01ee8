#include "schedule/task_chooser.h"

#include "schedule/task_row.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

constexpr int kListTop = 5;
constexpr int kListRows = 15;
constexpr int kNumberRow = 21;

bool is_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

TaskChooser::TaskChooser(Shell& sh, const WorkForceEdit& edit, int taskcount)
    : ListScreen(sh, kListTop, kListRows, Leaving::kKeepsChanges),
      edit_(edit),
      taskcount_(taskcount) {
  list().resize(taskcount_);
  set_commands({
      {cursor_keys(true), "move",
       [this](const ScreenKey& key) {
         typed_.clear();
         return list().navigate(key);
       }},
      {{Key::typed("0-9", is_digit)},
       "task number",
       [this](const ScreenKey& key) { return type_digit(key); }},
      {{Key::backspace().unnamed()}, "", acts([this] { take_back_digit(); })},
      {{Key::enter()}, "add", [this](const ScreenKey&) { return add(); }},
  });
}

void TaskChooser::draw_content() {
  sh().box("ADD A TASK TO THE WORK FORCE");
  put_text(sh(), 4, 1, task_row_heading(), kLastColumn);
  list().draw(
      sh(), [this](int i) { return task_row(edit_.facts(i + 1)); },
      [this](int i) { return !edit_.facts(i + 1).fault.empty(); });
  if (taskcount_ == 0) {
    put_text(sh(), kListTop, 2, "TASK.INF holds no tasks yet.", kLastColumn - 1);
  }
  sh().eb(kNumberRow);
  put_text(sh(), kNumberRow, 2, "Task number: " + typed_, 40);
  sh().eb(22);
  sh().eb(23);
  if (taskcount_ > 0) {
    const TaskFacts& f = edit_.facts(cursor_task());
    if (!f.fault.empty()) put_text(sh(), 23, 1, "! " + f.fault, kLastColumn, true);
  }
}

bool TaskChooser::type_digit(const ScreenKey& key) {
  const std::string candidate = typed_ + static_cast<char>(key.code);
  const int n = std::stoi(candidate);
  if (candidate.size() > 3 || n < 1 || n > taskcount_) return false;
  typed_ = candidate;
  list().set_cursor(n - 1);
  return true;
}

void TaskChooser::take_back_digit() {
  if (!typed_.empty()) typed_.pop_back();
  if (!typed_.empty()) list().set_cursor(std::stoi(typed_) - 1);
}

bool TaskChooser::add() {
  if (taskcount_ == 0) return false;
  chosen_ = cursor_task();
  leave();
  return true;
}

std::optional<int> TaskChooser::choose() {
  chosen_.reset();
  run();
  return chosen_;
}

}  // namespace crew
