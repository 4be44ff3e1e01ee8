#pragma once

#include "platform/devices.h"
#include "shell/handoff.h"

namespace crew {

// CREWLIST, the print module: runs from its start-up to its end on these
// devices and returns how it ended (a hand-off or the end of the program).
ProgramExit run_crewlist(Devices& devices);

}  // namespace crew
