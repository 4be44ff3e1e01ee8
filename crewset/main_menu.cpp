/*
 * Runs the hub of CREWSET: one pass draws the menu, reads a key and calls the chosen function. A
 * pass that returns nullopt leads to another; one that returns a ProgramExit ends the loop and the
 * program. The functions share their data through CrewsetState.
 */
#include "crewset/main_menu.h"

#include "crewset/memory_display.h"
#include "crewset/scheduling_run.h"
#include "crewset/workforce_entry.h"
#include "results/results.h"

namespace crew {

void draw_main_menu(CrewsetState& st) {
  Shell& sh = st.sh;
  sh.box("MAIN SCHEDULING MENU");
  sh.console().line_end();
  if (st.run.lastscanned != 0) sh.center("Generate statistics");
  sh.center("Schedule the Work Force");
  sh.center("Print out data file information");
  sh.center("Return to main SCHEDULER program");
  sh.console().line_end();
  sh.center("QUIT the program altogether");
}

namespace {

// The order must follow kMainMenuKeys, counted from 1: "s" is 1, "g" is 2, up to "p" as 7.
enum MainKey { kSchedule = 1, kStatistics, kWorkForce, kReturn, kQuit, kMemory, kPrint };

// One entry of the menu: returns the program's end, or nullopt when the menu
// is to be entered again.
std::optional<ProgramExit> menu_once(CrewsetState& st) {
  Shell& sh = st.sh;
  // Clearing the mode keeps later passes from sorting again.
  if (st.data.sortmode == "alpha") {
    st.data.sortmode.clear();
    sh.call("emplsort");
  }
  draw_main_menu(st);
  switch (sh.menu_key(kMainMenuKeys)) {
    case kSchedule:
      scheduling_run(st);
      break;
    case kStatistics:
      // The key is accepted even while its menu line is hidden, so a run without results has to be
      // refused here.
      if (st.run.lastscanned == 0) {
        sh.errtune();
      } else {
        results_menu(st.sh, st.data, st.run);
      }
      break;
    case kWorkForce:
      workforce_entry(st);
      break;
    case kReturn:
      sh.box("Loading SCHEDULE ... please wait");
      return hand_off(sh, "SCHEDULE", true);
    case kQuit:
      return quit_program(sh);
    case kMemory:
      memory_display(sh);
      break;
    case kPrint:
      sh.box("Loading CREWLIST printing module... please wait");
      return hand_off(sh, "CREWLIST", false);
  }
  return std::nullopt;
}

}  // namespace

ProgramExit main_menu(CrewsetState& st) {
  for (;;) {
    if (auto end = menu_once(st)) return *end;
  }
}

}  // namespace crew
