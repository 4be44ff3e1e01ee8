#pragma once

#include "reports/crewlist_state.h"

namespace crew {

// The task list (menu key "t"): the date heading, the title, the date heading
// again, then for every task in table order its heading, one detail line per
// group of its staffing code (job, description, bracket, persons, base wage
// and cost per hour) and its total line.
void task_list(CrewlistState& st);

// The total line of a task: "Cost for ## employees is $$##.##" from column 19.
void task_total_line(PrinterOutput& p, std::int16_t taskpersons, double taskcost);

}  // namespace crew
