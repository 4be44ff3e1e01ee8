#include "crewset/crewset_startup.h"

#include <cmath>

#include "platform/end_request.h"
#include "shell/data_routines.h"
#include "shell/routines.h"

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
  // The warning is on the screen before its tune and stays there at least as
  // long as the tune lasts, whatever plays it (a bell takes no time at all),
  // so that it can be read before SCHEDULE replaces it.
  sh.console().show();
  sh.errtune();
  sh.clock().sleep_ms(static_cast<int>(std::ceil(tune_seconds(error_tune(sh.program())) * 1000)));
  act_on_end_request();
}

std::optional<ProgramExit> crewset_startup(CrewsetState& st) {
  Shell& sh = st.sh;
  if (!startup_load(sh, st.data)) {
    no_workforce_warning(sh);
    return hand_off(sh, "SCHEDULE", false);
  }
  sh.call("prtsetup");
  return std::nullopt;
}

}  // namespace crew
