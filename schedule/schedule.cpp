#include "schedule/schedule.h"

#include "shell/data_routines.h"
#include "shell/startup.h"

namespace crew {

namespace {

// DEFAULT.INF is the installation's settings; SCHEDULE, unlike the two
// programs it starts, also runs without it.
void read_defaults(Shell& sh) {
  if (!sh.files().read_file("DEFAULT.INF")) return;
  getdefault(sh);
}

ProgramExit schedule_menu(Shell& sh) {
  sh.box("WORK FORCE SCHEDULER");
  sh.console().line_end();  // row 4 stays empty
  sh.center("Schedule the work force");
  sh.center("Print data file information");
  sh.console().line_end();
  sh.center("QUIT the program altogether");
  switch (sh.menu_key("spq")) {
    case 1:
      sh.box("Loading CREWSET . . . please wait");
      return hand_off(sh, "CREWSET", true);
    case 2:
      sh.box("Loading CREWLIST printing module... please wait");
      return hand_off(sh, "CREWLIST", true);
    default:
      return quit_program(sh);
  }
}

}  // namespace

ProgramExit run_schedule(Devices& devices) {
  Shell sh(devices, ProgramKind::kSchedule);
  crewset_shell_startup(sh);
  read_defaults(sh);
  return run_hub([&sh] { return schedule_menu(sh); });
}

}  // namespace crew
