// The results menu: "MENU OF EMPLOYEE OR JOB INFORMATION".

#include "load/data_tables.h"
#include "results/assignment_lists.h"
#include "results/results.h"
#include "results/run_results.h"
#include "shell/shell.h"

namespace crew {

void results_menu(Shell& sh, DataTables& data, RunResults& run) {
  Console& con = sh.console();
  for (;;) {
    if (run.lastscanned == 0) {  // no run has been made: nothing to show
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
    run.outanswer = sh.inkey();

    if (choice == 1) {
      assignment_list(sh, data, run);
    } else if (choice == 2) {
      unassigned_list(sh, data, run);
    }
    // "j", and the end of either list: the menu afresh.
  }
}

}  // namespace crew
