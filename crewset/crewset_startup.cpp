#include "crewset/crewset_startup.h"

#include "shell/data_routines.h"

namespace crew {

void no_workforce_warning(Shell& sh) {
  sh.box("WARNING");
  sh.defaults.set(4, "y");  // the tune below sounds whatever the setting; never written back
  sh.set_foreground(sh.hicolor);
  sh.console().locate(14, 23);
  sh.console().write("YOU HAVEN'T CREATED A WORK FORCE YET");
  sh.set_foreground(sh.fgcolor);
  sh.console().locate(16, 23);
  sh.console().write("RETURNING TO MAIN SCHEDULER PROGRAM!");
  sh.errtune();
}

std::optional<ProgramExit> crewset_startup(CrewsetState& st) {
  Shell& sh = st.sh;
  getdefault(sh);
  getforce(sh, st.data);
  if (st.data.workforce.empty()) {
    no_workforce_warning(sh);
    return hand_off(sh, "SCHEDULE", false);
  }
  getjoblist(sh, st.data);
  gettasks(sh, st.data);
  getemplparam(sh, st.data);
  open_emplfile(sh, st.data);
  sh.call("emplsort");
  sh.call("jobsort");
  sh.call("prtsetup");
  return std::nullopt;
}

}  // namespace crew
