#include "printing/crewlist.h"

#include "shell/startup.h"

namespace crew {

// Until the print module is built: start, say so, and hand back to SCHEDULE.
ProgramExit run_crewlist(Devices& devices) {
  Shell sh(devices, ProgramKind::kCrewlist);
  crewlist_shell_startup(sh);
  sh.box("Returning to main SCHEDULER program . . .");
  return hand_off(sh, "SCHEDULE", true);
}

}  // namespace crew
