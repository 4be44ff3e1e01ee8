#pragma once

#include "platform/devices.h"
#include "shell/handoff.h"

namespace crew {

// SCHEDULE, the main menu program of the family: the program that CREWSET
// and CREWLIST return to, and the one a user starts first.
//
// It starts like CREWSET (function keys, a cleared screen, 7 on 0 with
// highlight 7) and reads DEFAULT.INF from the current directory when there is
// one, for its colours, sound, type-ahead and drive for programs; without one
// it keeps the start-up colours, silent and without type-ahead. A DEFAULT.INF
// that is there but breaks the file's rules ends it through the standard
// error stop, as in the other programs.
//
// Its menu, "WORK FORCE SCHEDULER", offers "s" (CREWSET), "p" (CREWLIST) and
// "q" (the end); both hand-offs put the drive for programs in front of the
// name. "m" shows the menu afresh; any other key sounds the error tune.
ProgramExit run_schedule(Devices& devices);

}  // namespace crew
