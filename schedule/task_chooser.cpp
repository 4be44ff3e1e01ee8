/*
 * Lets the user pick one task by moving a cursor or typing its number. The two ways in share one
 * result: a typed number that names a task moves the cursor there, and add() takes the task under
 * the cursor. choose() runs the screen until a command leaves it, then hands back what add()
 * stored.
 */
#include "schedule/task_chooser.h"

#include <algorithm>

#include "schedule/task_row.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

constexpr int kListTop = 5;
constexpr int kListRows = 15;
constexpr int kNumberRow = 21;

bool is_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

// `edit` is kept by reference and must outlive the chooser. The commands capture `this`, so the
// object must stay where it was built.
TaskChooser::TaskChooser(Shell& sh, const WorkForceEdit& edit, int taskcount)
    : ListScreen(sh, kListTop, kListRows, Leaving::kKeepsChanges),
      edit_(edit),
      taskcount_(taskcount) {
  list().resize(taskcount_);
  set_commands({
      {cursor_keys(true), "move",
       [this](const ScreenKey& key) {
         // Once the cursor moves by itself the typed number no longer describes it, and left in
         // place it could make Enter refuse.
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
  // List rows count from 0 and tasks from 1, hence i + 1.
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

std::string TaskChooser::no_such_task(const std::string& typed) const {
  return "There is no task " + typed + ": TASK.INF holds " +
         (taskcount_ == 1 ? std::string("1 task") : std::to_string(taskcount_) + " tasks") +
         (taskcount_ > 1 ? ", 1 to " + std::to_string(taskcount_) : std::string());
}

// The three-digit limit also keeps std::stoi within int. Leading zeros are accepted: "07" names
// task 7.
int TaskChooser::typed_task() const {
  if (typed_.empty() || typed_.size() > 3) return 0;
  const int n = std::stoi(typed_);
  return n >= 1 && n <= taskcount_ ? n : 0;
}

bool TaskChooser::type_digit(const ScreenKey& key) {
  const std::string candidate = typed_ + static_cast<char>(key.code);
  // With 12 tasks two digits are allowed: "1" moves to task 1, "15" stays typed but leaves the
  // cursor on task 1, and a third digit is not taken.
  if (candidate.size() > std::to_string(std::max(taskcount_, 1)).size()) {
    // A digit more than the highest task number has: the number as typed
    // stays, and says so.
    say(no_such_task(candidate));
    return false;
  }
  typed_ = candidate;
  if (const int n = typed_task()) {
    list().set_cursor(n - 1);
    return true;
  }
  say(no_such_task(typed_));
  return false;
}

void TaskChooser::take_back_digit() {
  if (!typed_.empty()) typed_.pop_back();
  if (const int n = typed_task()) list().set_cursor(n - 1);
}

bool TaskChooser::add() {
  if (taskcount_ == 0) {
    say("TASK.INF holds no tasks yet: add them with t at the menu");
    return false;
  }
  // Without this, Enter after "15" would add task 1, where the cursor was left.
  if (!typed_.empty() && typed_task() == 0) {
    say(no_such_task(typed_));
    return false;
  }
  chosen_ = cursor_task();
  leave();
  return true;
}

std::optional<int> TaskChooser::choose() {
  // Clears the last call's choice, so that leaving without one gives nullopt.
  chosen_.reset();
  run();
  return chosen_;
}

}  // namespace crew
