#pragma once

#include <optional>
#include <string_view>

#include "data/data_fault.h"
#include "data/task_table.h"

namespace crew {

// The most positions one job can have on one shift (slots of the scheduler).
inline constexpr int kMaxSlots = 20;
// The highest shift code a scheduling run can hold.
inline constexpr int kMaxShift = 4;

// What keeps the scheduler from holding this work force, or nullopt when it
// fits: a character that names no task 0..100, a task in it whose shift code
// is above 4 (or below 0), a group whose job number is outside 0..100 or whose
// person count is negative, or more than 20 positions of one job on one shift
// over the whole work force. The fault is "Subscript out of range" naming what
// is wrong ("TASK.INF", "task 7: shift 9"; "FORCE.INF", "job 5 on shift 3: 24
// positions").
std::optional<DataFault> workforce_fit_fault(std::string_view workforce, const TaskTable& tasks);

}  // namespace crew
