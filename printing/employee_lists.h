#pragma once

#include "printing/crewlist_state.h"

namespace crew {

// The order question of the employee lists: "a" or "s", sorting only when the
// order asked for differs from `emplsortmode`. "m" leaves for the menu.
void employee_order_question(CrewlistState& st);

// The complete employee list (menu key "c"): every active employee's block.
void complete_employee_list(CrewlistState& st);

// The custom employee list (menu key "l"): the fields the user picks.
void custom_employee_list(CrewlistState& st);

}  // namespace crew
