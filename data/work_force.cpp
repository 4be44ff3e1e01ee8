/*
 * Checks a work force against the task table and returns the first thing that does not fit. Each
 * character names a task, whose groups add their persons to a total per shift and job; nullopt
 * means that no total went over kMaxSlots.
 */
#include "data/work_force.h"

#include <array>
#include <string>

#include "data/force_file.h"

namespace crew {

std::optional<DataFault> workforce_fit_fault(std::string_view workforce, const TaskTable& tasks) {
  if (auto fault = workforce_text_fault(workforce, "FORCE.INF")) return fault;
  std::array<std::array<int, TaskTable::kMaxTask + 1>, kMaxShift + 1> positions{};
  for (char ch : workforce) {
    const int t = task_number(ch);
    const int shift = tasks.shift(t);
    // The shift, like the job below, becomes an array index, so its range is checked first.
    if (shift < 0 || shift > kMaxShift) {
      return DataFault{"Subscript out of range", "TASK.INF",
                       Place::task(t, {}, "shift " + std::to_string(shift))};
    }
    for (const StaffingGroup& g : tasks.groups(t)) {
      if (g.job < 0 || g.job > 100 || g.persons < 0) {
        return DataFault{
            "Subscript out of range", "TASK.INF",
            Place::task(t, {},
                        std::to_string(g.persons) + " persons of job " + std::to_string(g.job))};
      }
      int& open = positions[static_cast<std::size_t>(shift)][static_cast<std::size_t>(g.job)];
      // Totals run over the whole text, across repeated tasks and different tasks alike: a task
      // with 3 persons of job 5 named twice makes 6.
      open += g.persons;
      if (open > kMaxSlots) {
        return DataFault{"Subscript out of range", "FORCE.INF",
                         "job " + std::to_string(g.job) + " on shift " + std::to_string(shift) +
                             ": more than " + std::to_string(kMaxSlots) + " positions"};
      }
    }
  }
  return std::nullopt;
}

}  // namespace crew
