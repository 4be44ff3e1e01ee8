#pragma once

// The scheduling run as a library call without any screen: the positions
// counted from the work force and every employee served in seniority order.
// CREWSET's run (main menu key "s") and the crewrun tool both go through it.

#include <cstdint>

#include "assignment/scheduling_tables.h"
#include "assignment/seniority_assignment.h"
#include "load/data_tables.h"

namespace crew {

// What a scheduling run leaves.
struct ScheduleResult {
  // The tables as the position counting left them, before anyone was placed:
  // `opentable` holds the positions the work force asks for, `totalopen` and
  // `maxslots` their total and the largest of them.
  SchedulingTables counted;
  // The tables after the run: `opentable` lowered for every placement,
  // `slottable`, `assignedjob`, `assignedshift` and `filledcount` set.
  SchedulingTables tables;
  // `lastscanned`: the record number of the employee examined last; 0 when
  // there is no employee.
  std::int16_t lastscanned = 0;
  // True when the run ended because the last open position was filled.
  bool ended_early = false;
};

// A scheduling run on the data as CREWSET loads it: the positions of
// d.workforce counted on a copy of `previous` (its `assignedshift` carries
// over, as it does from one run of CREWSET to the next), then the assignment
// with the records that `read_record` reads by number. `observer` (nullptr:
// nobody) is told run_started once the positions are counted, then every step
// of the assignment. A work force that the tables cannot hold ends the program
// with "Subscript out of range" before anyone is placed.
// REQUIRES: both sorts made on the data (CREWSET's start-up).
ScheduleResult schedule_work_force(const DataTables& d, const RecordReader& read_record,
                                   const SchedulingTables& previous, bool permfirst,
                                   bool shiftfirst, AssignmentObserver* observer);

// The assignment alone, on tables counted already: the employees of
// d.emplorder (its first d.emplcount positions), the jobs of d.joborder, the
// records that `read_record` reads by number.
AssignmentResult assign_in_seniority_order(const DataTables& d, const RecordReader& read_record,
                                           const SchedulingTables& counted, bool permfirst,
                                           bool shiftfirst, AssignmentObserver* observer);

// CREWSET's reader of records: from the open EMPLFILE.INF into d.emplrecord.
RecordReader emplfile_records(DataTables& d);

}  // namespace crew
