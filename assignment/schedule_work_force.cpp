/*
 * Joins position counting to the seniority assignment without drawing anything. The counted tables
 * are kept beside the finished ones, so a caller can compare the demand with what was filled.
 */
#include "assignment/schedule_work_force.h"

#include "assignment/position_count.h"
#include "shell/data_routines.h"

namespace crew {

RecordReader emplfile_records(DataTables& d) {
  // The lambda holds d by reference, so d must outlive the reader.
  return [&d](std::int16_t n) -> const EmployeeRecord& { return read_emplrecord(d, n); };
}

AssignmentResult assign_in_seniority_order(const DataTables& d, const RecordReader& read_record,
                                           const SchedulingTables& counted, bool permfirst,
                                           bool shiftfirst, AssignmentObserver* observer) {
  const int count = static_cast<int>(d.emplcount);
  // Input refers to `counted` without copying it; that is enough because run_assignment returns
  // its result by value before input goes away.
  const AssignmentInput input{
      .positions = counted,
      .emplorder = d.emplorder.first(count),
      .joborder = d.joborder.first(d.jobtable.jobcount),
      .read_record = read_record,
  };
  return run_assignment(input, permfirst, shiftfirst, observer);
}

ScheduleResult schedule_work_force(const DataTables& d, const RecordReader& read_record,
                                   const SchedulingTables& previous, bool permfirst,
                                   bool shiftfirst, AssignmentObserver* observer) {
  ScheduleResult r;
  r.counted = previous;
  count_positions(r.counted, d.workforce, d.tasktable, d.emplcount);
  // The run works on its own copy of r.counted, which therefore still shows the positions before
  // any placement.
  AssignmentResult run =
      assign_in_seniority_order(d, read_record, r.counted, permfirst, shiftfirst, observer);
  r.tables = run.tables;
  r.lastscanned = run.lastscanned;
  r.ended_early = run.ended_early;
  return r;
}

}  // namespace crew
