#include "assignment/position_count.h"

#include "data/force_file.h"
#include "data/work_force.h"
#include "shell/data_stop.h"

namespace crew {

void count_positions(SchedulingTables& tables, std::string_view workforce, const TaskTable& tasks,
                     std::int64_t emplcount) {
  stop_on(workforce_fit_fault(workforce, tasks));

  for (std::int64_t e = 1; e <= emplcount; ++e) tables.assignedjob(static_cast<int>(e)) = 0;
  tables.clear_opentable();
  tables.totalopen = 0;
  tables.maxslots = 0;

  for (char ch : workforce) {
    const int task = task_number(ch);
    const int shift = taskshift(tasks, task);
    for (const StaffingGroup& g : tasks.groups(task)) {
      std::int16_t& open = tables.opentable(shift, g.job);
      open = static_cast<std::int16_t>(open + g.persons);
      tables.totalopen = static_cast<std::int16_t>(tables.totalopen + g.persons);
      if (open > tables.maxslots) tables.maxslots = open;
    }
  }

  tables.filledcount = 0;
  // Every slot is emptied, not only those of the job list's jobs up to
  // `maxslots`: a position of a job beyond the job list would otherwise still
  // look taken by an employee of an earlier run and never be offered again.
  tables.clear_slottable();
}

}  // namespace crew
