#include "reports/work_force_report.h"

#include <string>
#include <vector>

#include "data/force_file.h"
#include "data/numeric.h"
#include "reports/maskprint.h"
#include "reports/task_costs.h"
#include "reports/task_heading.h"
#include "reports/task_list.h"
#include "shell/data_routines.h"
#include "shell/formulas.h"

namespace crew {

void work_force_report(CrewlistState& st) {
  Shell& sh = st.sh;
  PrinterOutput& p = sh.printer();
  sh.box("Printing current WORK FORCE");
  // The file is read and the totals are made before anything is printed, so
  // that a work force that cannot be read or summed stops the program without
  // a half-printed report.
  reread_force(sh, st.data);
  const std::string& name = st.data.load.force_name;
  std::vector<TaskTotals> totals;
  double grandpersons = 0;
  double grandcost = 0;
  for (char ch : st.data.workforce) {
    // The load refuses a character that names no task 0..100; a task slot
    // above taskcount is empty and costs nothing.
    const int t = task_number(ch);
    totals.push_back(
        task_totals(staffing_lines(st.data.jobtable, st.data.tasktable.task_or_empty(t)), t));
    grandcost += totals.back().taskcost;
    grandpersons += totals.back().taskpersons;
  }
  const std::int16_t persons = whole16(grandpersons, name, "grand total of persons");

  sh.call("prtdate");
  p.send("\x0e");
  p.tab(13);
  p.text("   CURRENT WORK FORCE");
  p.send("\x14");
  p.line_end();
  for (std::size_t i = 0; i < st.data.workforce.size(); ++i) {
    taskheading(st, task_number(st.data.workforce[i]));
    task_total_line(p, totals[i].taskpersons, totals[i].taskcost);
  }
  p.line_end();
  p.tab(10);
  maskprint(p, "The grand total for is $$###.## for ### employees",
            {grandcost, static_cast<double>(persons)});
  p.line_end();
}

}  // namespace crew
