#pragma once

#include "reports/crewlist_state.h"

namespace crew {

// The work-force cost report (menu key "w"): reads FORCE.INF again (the
// work force in memory becomes what the file holds now; a file gone since
// start-up ends the program with "File not found" before anything of the
// report is printed), then prints the date heading, the title, for every
// character of the work force the task's heading and total line, and the
// grand total of cost and persons over the whole work force.
void work_force_report(CrewlistState& st);

}  // namespace crew
