#pragma once

// The scheduling run as a library call without any screen: the positions
// counted from the work force and every employee served in seniority order.
// CREWSET's run (main menu key "s") and the crewrun tool both go through it.

#include <cstdint>

#include "data/data_tables.h"
#include "scheduler/scheduling_tables.h"
#include "scheduler/seniority_assignment.h"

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
// with the records read from d.emplfile into d.emplrecord. `observer` (nullptr:
// nobody) is told run_started once the positions are counted, then every step
// of the assignment. A work force that the tables cannot hold ends the program
// with "Subscript out of range" before anyone is placed.
// REQUIRES: EMPLFILE.INF opened and both sorts run (CREWSET's start-up).
ScheduleResult schedule_work_force(DataTables& d, const SchedulingTables& previous, bool permfirst,
                                   bool shiftfirst, AssignmentObserver* observer);

// The assignment alone, on tables counted already: the employees of
// d.emplorder (its first d.emplcount positions), the jobs of d.joborder, the
// records read from d.emplfile into d.emplrecord.
AssignmentResult assign_in_seniority_order(DataTables& d, const SchedulingTables& counted,
                                           bool permfirst, bool shiftfirst,
                                           AssignmentObserver* observer);

}  // namespace crew
