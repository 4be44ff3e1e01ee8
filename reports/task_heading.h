#pragma once

#include "reports/crewlist_state.h"

namespace crew {

// `taskheading`(t): two empty lines, then the heading of task t underlined:
// numtext(t) ") " taskname " - " shiftname(shift of its staffing code), the
// shift name with its trailing blanks. The heading starts at column 30 less
// half the length of the task's name (the length divided by two, a remainder
// dropped, as "center" divides), and never before column 1. A number that names no task slot prints
// as a task whose name and staffing code are empty.
void taskheading(CrewlistState& st, int t);

// The column at which the heading of a task of this name starts.
int taskheading_column(std::size_t name_length);

}  // namespace crew
