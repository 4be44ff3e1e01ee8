/*
 * Prints the task list by walking the task table from 1 to taskcount. Each task's staffing lines
 * are priced once and serve both the detail lines and the totals, so the two agree. Printer
 * columns carry over from one call to the next, so the order of tabs and texts fixes the layout.
 */
#include "reports/task_list.h"

#include <string>

#include "reports/maskprint.h"
#include "reports/task_costs.h"
#include "reports/task_heading.h"
#include "shell/formulas.h"

namespace crew {

namespace {

// The job number right-justified in three characters: "  7", "100".
std::string job_number_text(int j) {
  std::string n = numtext(j);
  // The size test comes first because 3 - n.size() is unsigned and would wrap for longer text.
  if (n.size() < 3) n.insert(0, 3 - n.size(), ' ');
  return n;
}

void detail_line(PrinterOutput& p, const StaffingLine& line, const Job& job) {
  p.text(job_number_text(line.job));
  p.text(") ");
  p.text(job.jobdescription);
  p.tab(40);
  p.text("Bkt ");
  p.text(job.jobbracket);
  p.tab(46);
  p.text(number_text(line.persons));
  // The blank after "person" makes both words seven characters wide, so "at" stays in its column;
  // a count of 0 also takes this form.
  p.text(line.persons > 1 ? "persons" : "person ");
  maskprint(p, " at $$#.##/hr ... $$#.##", {line.wage, line.cost});
  p.line_end();
}

}  // namespace

void task_total_line(PrinterOutput& p, std::int16_t taskpersons, double taskcost) {
  p.tab(19);
  maskprint(p, "Cost for ## employees is $$##.##", {static_cast<double>(taskpersons), taskcost});
  p.line_end();
}

void task_list(CrewlistState& st) {
  Shell& sh = st.sh;
  PrinterOutput& p = sh.printer();
  sh.box("Printing TASK list ... please wait");
  sh.call("prtdate");
  p.send("\x0e");
  p.tab(6);
  p.text("   CURRENT TASK LIST");
  p.send("\x14");
  p.line_end();
  sh.call("prtdate");
  for (int t = 1; t <= st.data.tasktable.taskcount; ++t) {
    taskheading(st, t);
    const std::vector<StaffingLine> lines =
        staffing_lines(st.data.jobtable, st.data.tasktable.task(t));
    for (const StaffingLine& line : lines) {
      detail_line(p, line, st.data.jobtable.job_or_empty(line.job));
    }
    const TaskTotals totals = task_totals(lines, t);
    task_total_line(p, totals.taskpersons, totals.taskcost);
  }
}

}  // namespace crew
