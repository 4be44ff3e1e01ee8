#pragma once

#include <cstdint>
#include <string_view>

#include "assignment/scheduling_tables.h"
#include "data/task_table.h"

namespace crew {

// Sets up the tables of a scheduling run from the work force alone, whatever
// an earlier run left in them:
// - `assignedjob` is 0 for records 1 to `emplcount` (`assignedshift` keeps its
//   old values, meaningful only where a job is assigned);
// - `opentable`(s, j) is the number of persons of job j that the tasks of the
//   work force ask for on shift s, each occurrence of a task counting its whole
//   crew again; `totalopen` is their sum over all shifts 0 to 4 and `maxslots`
//   the largest entry;
// - `filledcount` is 0 and every slot of `slottable` is empty.
// A work force the tables cannot hold (a task number outside 0 to 100, a
// shift code above 4, a job outside 0 to 100, more than 20 positions of one job
// on one shift) ends the program with "Subscript out of range", naming what is
// wrong, before any table is changed. REQUIRES: 0 <= emplcount <= 500.
void count_positions(SchedulingTables& tables, std::string_view workforce, const TaskTable& tasks,
                     std::int64_t emplcount);

}  // namespace crew
