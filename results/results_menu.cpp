// The results menu: "MENU OF EMPLOYEE OR JOB INFORMATION".

#include "results/assignment_lists.h"
#include "results/results.h"
#include "scheduler/crewset_state.h"

namespace crew {

void results_menu(CrewsetState& st) {
  Shell& sh = st.sh;
  Console& con = sh.console();
  for (;;) {
    if (st.lastscanned == 0) {  // no run has been made: nothing to show
      sh.errtune();
      return;
    }
    sh.box("MENU OF EMPLOYEE OR JOB INFORMATION");
    con.line_end();
    sh.center("Employee job assignments");
    sh.center("Not assigned a job");
    con.line_end();
    sh.center("Main Menu");
    const int choice = sh.menu_key("enj");

    // Asked for every accepted key, "j" too.
    con.locate(23, 30);
    con.write("Output to printer");
    sh.yn();
    st.outanswer = sh.inkey();

    if (choice == 1) {
      assignment_list(st);
    } else if (choice == 2) {
      unassigned_list(st);
    }
    // "j", and the end of either list: the menu afresh.
  }
}

}  // namespace crew
