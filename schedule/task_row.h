#pragma once

#include <string>

#include "schedule/task_facts.h"

namespace crew {

// The columns in which the work-force screen and the task chooser show a
// task, 79 wide: a column for the mark, the task number (3), its name (22),
// its shift (6), its crews (35) and its hourly cost (8), one blank between.
std::string task_row(const TaskFacts& f);
// Their headings.
std::string task_row_heading();

// `text` right-justified in `width` columns (a longer text as it is).
std::string right_in(std::string_view text, int width);

}  // namespace crew
