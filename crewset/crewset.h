#pragma once

#include "platform/devices.h"
#include "shell/handoff.h"

namespace crew {

// CREWSET, the scheduler: runs from its start-up to its end on these devices
// and returns how it ended (a hand-off or the end of the program).
ProgramExit run_crewset(Devices& devices);

}  // namespace crew
