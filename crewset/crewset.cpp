/*
 * Keeps one shell and one state alive from start-up through the main menu.
 */
#include "crewset/crewset.h"

#include "crewset/crewset_startup.h"
#include "crewset/crewset_state.h"
#include "crewset/main_menu.h"
#include "shell/data_routines.h"
#include "shell/startup.h"

namespace crew {

ProgramExit run_crewset(Devices& devices) {
  Shell sh(devices, ProgramKind::kCrewset);
  CrewsetState st(sh);
  bind_data_routines(sh, st.data);
  crewset_shell_startup(sh);
  // With no work force, this returns the hand-off to SCHEDULE before any menu.
  if (auto end = crewset_startup(st)) return *end;
  return run_hub([&st] { return main_menu(st); });
}

}  // namespace crew
