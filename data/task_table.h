#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crew {

// One task of TASK.INF: a named crew for one shift.
struct Task {
  std::string taskname;
  std::string staffingcode;
};

// One group of a staffing code: `persons` persons of job `job`.
struct StaffingGroup {
  std::int16_t persons = 0;
  std::int16_t job = 0;
  bool operator==(const StaffingGroup&) const = default;
};

// The table `tasktable`: task slots 0 to 100, a task's number is its slot.
// Slot 0 exists and stays empty (a work-force character of code 100 names it).
// Each task's staffing code is read into its groups and shift as the task is
// set, once, for the many runs and counts that walk the work force.
class TaskTable {
 public:
  static constexpr int kMaxTask = 100;

  // Task t (0..100). Any other t ends the program with "Subscript out of range".
  const Task& task(int t) const;
  void set(int t, Task task);
  // Task t, or an empty task for a number outside 0..100.
  const Task& task_or_empty(int t) const;
  // staffing_groups() and staffing_shift() of task t's code. Any t outside
  // 0..100 ends the program with "Subscript out of range".
  const std::vector<StaffingGroup>& groups(int t) const;
  std::int16_t shift(int t) const;

  static bool has_slot(int t) { return t >= 0 && t <= kMaxTask; }

  std::int16_t taskcount = 0;

 private:
  struct Crews {
    std::vector<StaffingGroup> groups;
    std::int16_t shift = 0;
  };
  // Held on the heap, so that a table moves at the cost of a pointer.
  std::vector<Task> tasks_ = std::vector<Task>(kMaxTask + 1);
  std::vector<Crews> crews_ = std::vector<Crews>(kMaxTask + 1);
};

// The groups of a staffing code: for k = 1, 5, 9, ... while k <= length - 1,
// the persons are the whole value of characters k and k+1 and the job that of
// characters k+2 and k+3 (a missing character adds nothing, a pair without a
// number is 0). A code of length 1 or 0 has no group. The last character is
// the shift even where it also ends a group ("0203" is 2 persons of job 3 on
// shift 3). Values lie in -9..99.
std::vector<StaffingGroup> staffing_groups(std::string_view staffingcode);

// The shift code of a staffing code: the numeric value of its last character,
// 0 for an empty code or a last character that is not a digit.
std::int16_t staffing_shift(std::string_view staffingcode);

// `taskshift`(j): the shift code of task j of `tasks` (0 for a task number
// outside 0..100, whose code is empty).
std::int16_t taskshift(const TaskTable& tasks, int j);

}  // namespace crew
