#include "scheduler/crewset.h"

#include "shell/startup.h"

namespace crew {

// Until the scheduler is built: start, say so, and hand back to SCHEDULE.
ProgramExit run_crewset(Devices& devices) {
  Shell sh(devices, ProgramKind::kCrewset);
  crewset_shell_startup(sh);
  sh.box("Loading SCHEDULE ... please wait");
  return hand_off(sh, "SCHEDULE", true);
}

}  // namespace crew
