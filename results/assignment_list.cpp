// The list of employees with the jobs the latest run gave them.

#include "results/assignment_lists.h"
#include "results/list_heading.h"
#include "results/output_line.h"
#include "results/run_results.h"
#include "shell/data_routines.h"
#include "shell/formulas.h"

namespace crew {

void assignment_list(Shell& sh, DataTables& data, RunResults& run) {
  Console& con = sh.console();
  PrinterOutput& out = sh.printer();
  DataTables& d = data;
  const SchedulingTables& t = run.tables;
  const bool printing = run.outanswer == "y";

  con.clear();
  if (printing) sh.call("prtsetup");
  con.locate(14, 25);
  con.write("Do you want the names listed:");
  con.line_end();
  sh.center("Alphabetically or by");
  sh.center("Seniority?");
  // The result is the key's place in "as", counted from 1: 1 for "a", 2 for "s".
  const int order = sh.menu_key("as");

  // Sort only when the order asked for is not the one `emplorder` is in.
  if (order == 2 && d.sortmode == "alpha") {
    // `sortmode` has to be set before the call, because "emplsort" takes the order from it; empty
    // stands for seniority order.
    d.sortmode.clear();
    sh.call("emplsort");
  } else if (order == 1 && d.sortmode != "alpha") {
    d.sortmode = "alpha";
    sh.call("emplsort");
  }

  const char* title = "Employee job assignments";
  sh.box(title);
  con.line_end();
  if (printing) print_list_heading(sh, title);

  for (int i = 1; i <= d.emplcount; ++i) {
    // `i` is a place in the sorted order and `r` the record number found there; the run's tables
    // and the employee records both go by `r`, so sorting never disturbs the assignments.
    const int r = d.emplorder.at(i);
    const int job = t.assignedjob(r);
    // Tested before the record is read, so an employee without a job costs no file read.
    if (job == 0) continue;
    const EmployeeRecord& e = read_emplrecord(d, r);
    if (passed_over_name(e.emplname)) continue;
    // Built once for both outputs, so that screen and printer get the same fields.
    const OutputLine line = {e.seniority,
                             " ",
                             e.emplname,
                             " ",
                             shiftname(t.assignedshift(r)),
                             " ",
                             d.jobtable.job_or_empty(job).jobdescription};
    show_line(con, line);
    if (printing) print_line(out, line);
  }

  if (printing) {
    out.line_end();
    out.text(sh.keyhit);  // the order key, "a" or "s"
    out.send("\x0c");
    sh.end_print_job();
  }
  sh.prompt();
}

}  // namespace crew
