/*
 * Builds the shell and the report state on the devices, loads the data files, then runs the menu
 * until it yields an ending.
 */
#include "crewlist/crewlist.h"

#include "crewlist/file_selection_menu.h"
#include "reports/crewlist_state.h"
#include "shell/data_routines.h"
#include "shell/startup.h"

namespace crew {

ProgramExit run_crewlist(Devices& devices) {
  Shell sh(devices, ProgramKind::kCrewlist);
  CrewlistState st(sh);
  bind_data_routines(sh, st.data);
  crewlist_shell_startup(sh);
  startup_load(sh, st.data);
  return run_hub([&st] { return file_selection_menu(st); });
}

}  // namespace crew
