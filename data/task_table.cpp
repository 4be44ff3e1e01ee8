/*
 * Keeps tasks by number and decodes a staffing code once, when set() stores its task; groups() and
 * shift() only read the result. A code must therefore change through set(), or the two would no
 * longer agree. Accessors that need a real slot stop the program outside 0 to 100, while
 * task_or_empty and taskshift answer with an empty task or 0.
 */
#include "data/task_table.h"

#include <utility>

#include "data/numeric.h"
#include "platform/fatal_stop.h"

namespace crew {

namespace {

// Callers index the table right after their check, so this must not return.
[[noreturn]] void no_such_task(int t) {
  fatal_stop("Subscript out of range", "TASK.INF", "task " + std::to_string(t));
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// The whole value of up to two characters from position `at` (0-based); two
// digits, or a last digit, as they stand.
std::int16_t pair_value(std::string_view code, std::size_t at) {
  // A pair that starts past the end counts as 0, so "02" is 2 persons of job 0.
  if (at >= code.size()) return 0;
  const std::string_view pair = code.substr(at, 2);
  if (pair.size() == 2 && is_digit(pair[0]) && is_digit(pair[1])) {
    return static_cast<std::int16_t>((pair[0] - '0') * 10 + (pair[1] - '0'));
  }
  if (pair.size() == 1 && is_digit(pair[0])) return static_cast<std::int16_t>(pair[0] - '0');
  // Pairs that are not plain digits end up here, such as " 2" from the code " 2 71", which reads
  // as 2.
  return static_cast<std::int16_t>(whole_value(pair));
}

}  // namespace

const Task& TaskTable::task(int t) const {
  if (!has_slot(t)) no_such_task(t);
  return tasks_[static_cast<std::size_t>(t)];
}

void TaskTable::set(int t, Task task) {
  if (!has_slot(t)) no_such_task(t);
  Crews& crews = crews_[static_cast<std::size_t>(t)];
  // Groups and shift are read before the task is moved into its slot, as its text cannot be relied
  // on afterwards.
  crews.groups = staffing_groups(task.staffingcode);
  crews.shift = staffing_shift(task.staffingcode);
  tasks_[static_cast<std::size_t>(t)] = std::move(task);
}

const std::vector<StaffingGroup>& TaskTable::groups(int t) const {
  if (!has_slot(t)) no_such_task(t);
  return crews_[static_cast<std::size_t>(t)].groups;
}

std::int16_t TaskTable::shift(int t) const {
  if (!has_slot(t)) no_such_task(t);
  return crews_[static_cast<std::size_t>(t)].shift;
}

const Task& TaskTable::task_or_empty(int t) const {
  // Static, so that the reference returned stays valid after the call.
  static const Task kEmpty;
  return has_slot(t) ? tasks_[static_cast<std::size_t>(t)] : kEmpty;
}

std::vector<StaffingGroup> staffing_groups(std::string_view staffingcode) {
  std::vector<StaffingGroup> groups;
  const std::size_t length = staffingcode.size();
  // This is the exact number of groups: 9 characters give 2, 4 give 1, and 1 gives 0.
  groups.reserve((length + 2) / 4);
  // Groups start at characters 1, 5, 9, ... (0-based 0, 4, 8, ...) while the
  // start is not beyond length - 1.
  for (std::size_t k = 0; k + 2 <= length; k += 4) {
    groups.push_back({pair_value(staffingcode, k), pair_value(staffingcode, k + 2)});
  }
  return groups;
}

std::int16_t staffing_shift(std::string_view staffingcode) {
  // Without this, size() - 1 would wrap for an empty code and substr would throw.
  if (staffingcode.empty()) return 0;
  return static_cast<std::int16_t>(whole_value(staffingcode.substr(staffingcode.size() - 1)));
}

std::int16_t taskshift(const TaskTable& tasks, int j) {
  return TaskTable::has_slot(j) ? tasks.shift(j) : 0;
}

}  // namespace crew
