/*
 * Starts the shell first, then builds the state on it and gives home() to run_hub to run.
 */
#include "schedule/schedule.h"

#include "schedule/home_menu.h"
#include "schedule/schedule_state.h"
#include "shell/startup.h"

namespace crew {

ProgramExit run_schedule(Devices& devices) {
  Shell sh(devices, ProgramKind::kSchedule);
  crewset_shell_startup(sh);
  ScheduleState st(sh);
  return run_hub([&st] { return home(st); });
}

}  // namespace crew
