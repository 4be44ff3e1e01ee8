#pragma once

// The assignment by seniority: every employee, in seniority order, is given at
// most one position (a job on a shift) by the procedures that the two priority
// answers and his record select. A library call without any screen; what it
// does along the way is told to an observer.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "assignment/scan_numbers.h"
#include "assignment/scheduling_tables.h"
#include "data/employee_file.h"

namespace crew {

// The ways of looking for a position.
enum class Procedure {
  kA,  // the preferred job on the first open shift of Days, Swing, Grave, Relief
  kB,  // the preferred job on the preferred shifts, in their order
  kC,  // the preferred shifts in their order, over the job choices in theirs
  kD,  // the best-paid of the job choices that has an opening, first open shift
};

// The procedures an employee's route tries, in order, each only while he has
// no position.
struct Route {
  std::array<Procedure, 3> steps{};
  int count = 0;

  std::span<const Procedure> procedures() const {
    return std::span<const Procedure>(steps.data(), static_cast<std::size_t>(count));
  }
};

// The route for the two answers and the two facts about the employee: whether
// he has a preferred job (its numeric value is not 0) and preferred shifts
// (the numeric value of the whole field is not 0).
Route route_for(bool permfirst, bool shiftfirst, bool has_preferred_job, bool has_preferred_shifts);

// Why an employee is passed over before any position is looked for.
enum class PassOver {
  kNotActive,    // the numeric value of `seniority` is below 1
  kReservedJob,  // the preferred job, rounded, is one of the reserved jobs 1, 2 and 3
};

// Why a job that a procedure took up was passed over without a shift tried.
enum class JobPassOver {
  kNotAJob,           // a job choice outside 1 to 100: no job that can be given
  kAllPositionsHeld,  // C: nothing open on Days, Swing and Grave together;
                      // D: nothing open on any of the four shifts
  kNotAChoice,        // D: the job is not among the employee's job choices
};

// Why a job offered nothing on one shift.
enum class NoPosition {
  kNoneOpen,   // no position of the job is open on the shift
  kSlotTaken,  // the next slot is already held (treated as no opening)
  kNotAShift,  // a preferred shift digit above 4: no such shift in the tables
  kNotAJob,    // a preferred job outside 1 to 100: no job that can be given
};

// Receives the events of a run, in the order they happen. Every method does
// nothing unless overridden. `e` is always a record number.
class AssignmentObserver {
 public:
  AssignmentObserver() = default;
  AssignmentObserver(const AssignmentObserver&) = delete;
  AssignmentObserver& operator=(const AssignmentObserver&) = delete;
  virtual ~AssignmentObserver() = default;

  // Asked once, as the run starts. An observer that follows only what the
  // scan shows gives a record here: the run then writes every job and shift
  // number shown into it instead of calling job_shown() and shift_shown(),
  // and tells it nothing of the tries (procedure_started(), choices_ended(),
  // job_passed_over(), no_position()); it hears of the employees, the
  // placements and the end as any observer. The record must outlive the run.
  virtual ScanNumbers* scan_numbers() { return nullptr; }

  // The run starts from these tables: the positions as counted, nobody placed.
  // The reference is good only during the call.
  virtual void run_started(const SchedulingTables& /*tables*/) {}
  // Record e, the employee at `position` of the order, has been read.
  virtual void employee_read(int /*position*/, std::int16_t /*e*/, const EmployeeRecord& /*r*/) {}
  // E is passed over by one of the two tests; nothing is looked for.
  virtual void passed_over(std::int16_t /*e*/, const EmployeeRecord& /*r*/, PassOver /*why*/) {}
  // E passed both tests and is taken up along `route`.
  virtual void taken_up(std::int16_t /*e*/, const EmployeeRecord& /*r*/, const Route& /*route*/) {}
  // A procedure of E's route begins.
  virtual void procedure_started(std::int16_t /*e*/, Procedure /*p*/) {}
  // The procedure takes up job j, or shift s (the values shown while scanning).
  virtual void job_shown(int /*j*/) {}
  virtual void shift_shown(int /*s*/) {}
  // Procedure C met a blank at `position` (1-based) of the job choices, which
  // ends the choices it tries on shift s.
  virtual void choices_ended(int /*s*/, int /*position*/) {}
  // Job j is passed over without a shift being tried.
  virtual void job_passed_over(int /*j*/, JobPassOver /*why*/) {}
  // Job j has no position for E on shift s.
  virtual void no_position(int /*j*/, int /*s*/, NoPosition /*why*/) {}
  // E now holds slot k of job j on shift s; `remaining` positions are left to fill.
  virtual void placed(std::int16_t /*e*/, int /*j*/, int /*s*/, int /*k*/, int /*remaining*/) {}
  // E's route has ended without a position.
  virtual void not_placed(std::int16_t /*e*/) {}
  // The last open position has been filled by E; no further employee is read.
  virtual void ended_early(std::int16_t /*e*/) {}
  // The run has ended: every employee examined, or ended early.
  virtual void run_ended() {}
};

// Reads employee record n (1 to 500) and returns its fields.
using RecordReader = std::function<const EmployeeRecord&(std::int16_t n)>;

// What a run starts from.
struct AssignmentInput {
  // The tables as the position counting left them: `opentable`, `totalopen`,
  // `maxslots`, `filledcount` 0, empty slots, `assignedjob` 0.
  const SchedulingTables& positions;
  // `emplorder`: the record numbers in the order the employees are served
  // (element 0 is position 1); its length is `emplcount`.
  std::span<const std::int16_t> emplorder;
  // `joborder`: the job numbers by base wage, high to low; its length is `jobcount`.
  std::span<const std::int16_t> joborder;
  RecordReader read_record;
};

struct AssignmentResult {
  // The tables after the run: `opentable` lowered and `slottable`,
  // `assignedjob`, `assignedshift` and `filledcount` set for every placement.
  SchedulingTables tables;
  // `lastscanned`: the record number of the employee examined last (the last
  // of the order, or the one who filled the last open position); 0 when there
  // is no employee.
  std::int16_t lastscanned = 0;
  // True when the run ended because every position was filled.
  bool ended_early = false;
};

// Runs the assignment. `observer` may be nullptr, which costs nothing. Values
// that the tables cannot hold are never used as subscripts: a preferred shift
// digit above 4 is a shift with no position, and a preferred job or a job
// choice outside 1 to 100 (a character below the blank included) a job with no
// position; the employee is simply not placed there. Job 0 is no job: its
// positions, if a task asks for any, are never filled.
AssignmentResult run_assignment(const AssignmentInput& input, bool permfirst, bool shiftfirst,
                                AssignmentObserver* observer);

}  // namespace crew
