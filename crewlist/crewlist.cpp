/*
 * Sets up the shell and the print state, loads the data files by routine name, and then leaves
 * control to the menu until it yields an exit.
 */
#include "crewlist/crewlist.h"

#include <string_view>

#include "crewlist/file_selection_menu.h"
#include "reports/crewlist_state.h"
#include "shell/data_routines.h"
#include "shell/startup.h"

namespace crew {

ProgramExit run_crewlist(Devices& devices) {
  Shell sh(devices, ProgramKind::kCrewlist);
  CrewlistState st(sh);
  // Comes before the loads, which are called by name.
  bind_data_routines(sh, st.data);
  crewlist_shell_startup(sh);
  for (std::string_view load :
       {"getdefault", "getjoblist", "gettasks", "getemplparam", "getforce"}) {
    sh.call(load);
  }
  return run_hub([&st] { return file_selection_menu(st); });
}

}  // namespace crew
