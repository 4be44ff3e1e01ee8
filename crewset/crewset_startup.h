#pragma once

#include <optional>

#include "crewset/crewset_state.h"
#include "shell/handoff.h"

namespace crew {

// CREWSET's start-up after the shell's own: loads DEFAULT.INF, FORCE.INF,
// JOBLIST.INF, TASK.INF and EMPLOYEE.INF in this order, each behind its boxed
// message, opens EMPLFILE.INF for the whole run, sorts the employees by
// seniority and the jobs by base wage, and sends the printer set-up codes.
// Returns nullopt when the main menu is to follow. When no work force has been
// created, shows the warning screen instead, with the error tune even when
// the sound is switched off (in memory only), and returns the hand-off to
// SCHEDULE; no file after FORCE.INF is opened then.
std::optional<ProgramExit> crewset_startup(CrewsetState& st);

// The warning screen of a missing work force, ending with the error tune.
void no_workforce_warning(Shell& sh);

}  // namespace crew
