#pragma once

#include <string>
#include <string_view>

#include "data/data_fault.h"
#include "data/task_table.h"

namespace crew {

// TASK.INF: the count of tasks (0 to 100), then for each task its name and
// its staffing code.

// The table `tasktable` of the file's bytes, tasks 1 to `taskcount` in file
// order, named `file` in faults: "Input past end", "String too long",
// "Overflow", and "Subscript out of range" for a count outside 0 to 100.
DataResult<TaskTable> read_task_file(std::string_view bytes, const std::string& file);

// The bytes in the data tool's layout: the count on a line of its own, then
// one line per task, its two texts quoted and separated by a comma, every line
// ended by CR LF. REQUIRES: every text passes item_text_fault.
std::string task_file_bytes(const TaskTable& tasks);

}  // namespace crew
