// The list of employees whom the latest run gave no work.

#include "data/numeric.h"
#include "results/assignment_lists.h"
#include "results/list_heading.h"
#include "results/number_form.h"
#include "results/output_line.h"
#include "results/run_results.h"
#include "shell/data_routines.h"

namespace crew {

namespace {

// The description shown beside an employee whose preferred job is one of the
// reserved jobs 1 to 3 (he is never scheduled); empty for any other.
std::string reserved_job_text(const DataTables& d, const EmployeeRecord& e) {
  const double v = whole_value(e.prefjob);
  if (v >= 1 && v <= 3) return d.jobtable.job(static_cast<int>(v)).jobdescription;
  return {};
}

}  // namespace

void unassigned_list(Shell& sh, DataTables& data, RunResults& run) {
  Console& con = sh.console();
  PrinterOutput& out = sh.printer();
  DataTables& d = data;
  const SchedulingTables& t = run.tables;
  const bool printing = run.outanswer == "y";

  con.locate(23, 18);
  con.write("DO YOU WANT TO PRINT THE WHOLE LIST");
  sh.yn();
  run.wholeanswer = sh.inkey();
  const bool whole = run.wholeanswer == "y";

  con.clear();
  if (printing) sh.call("prtsetup");
  const char* title = "Employees not assigned any work";
  sh.box(title);
  con.line_end();
  if (printing) print_list_heading(sh, title);

  // Short of the whole list, only the employees the run examined are listed:
  // those after `lastscanned` in seniority order were never looked at.
  const std::vector<bool> examined = whole ? std::vector<bool>() : examined_in_run(data, run);
  for (int i = 1; i <= d.emplcount; ++i) {
    const int r = d.emplorder.at(i);
    if (t.assignedjob(r) != 0) continue;
    if (!whole && !(r >= 0 && static_cast<std::size_t>(r) < examined.size() &&
                    examined[static_cast<std::size_t>(r)])) {
      continue;
    }
    const EmployeeRecord& e = read_emplrecord(d, r);
    if (passed_over_name(e.emplname)) continue;
    const std::string job = reserved_job_text(d, e);
    show_line(con, {e.seniority, ". ", e.emplname, job});
    if (printing) print_line(out, {e.seniority, "  ", e.emplname, job});
  }

  if (!whole) {
    const EmployeeRecord& last = read_emplrecord(d, run.lastscanned);
    const std::string closing = "NO ONE ABOVE" + number_form(numeric_value(last.seniority)) +
                                " IN SENIORITY HAS BEEN ASSIGNED";
    con.line_end();
    con.write(closing);
    con.line_end();
    if (printing) {
      out.line_end();
      out.text(closing);
    }
  }
  if (printing) {
    out.send("\x0c");
    out.line_end();
    sh.end_print_job();
  }
  sh.prompt();
}

}  // namespace crew
