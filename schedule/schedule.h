#pragma once

#include "platform/devices.h"
#include "shell/handoff.h"

namespace crew {

// SCHEDULE, the main menu program of the family: the program that CREWSET
// and CREWLIST return to, the one a user starts first, and the place where
// the workplace is kept.
//
// It starts like CREWSET (function keys, a cleared screen, 7 on 0 with
// highlight 7) and takes its colours, sound, type-ahead and drive for
// programs from DEFAULT.INF when the programs would load that without a stop.
// A data file that breaks the programs' rules never ends it: the menu's
// status block names the file, and the check shows why (home_menu.h).
ProgramExit run_schedule(Devices& devices);

}  // namespace crew
