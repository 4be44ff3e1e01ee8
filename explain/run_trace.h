#pragma once

// The trace of a scheduling run: for every employee in seniority order, what
// the assignment tried, in the order it tried it, and what came of each try.
// Recorded by an observer of the run; a run without it records nothing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "assignment/seniority_assignment.h"

namespace crew::explain {

// What one try of a job (on a shift, or as a whole) came to.
enum class TryOutcome : std::uint8_t {
  kPlaced,        // the employee took slot `slot` of the job on the shift
  kNoneOpen,      // no position of the job open on the shift
  kSlotTaken,     // the next slot was held already, which counts as no opening
  kNotAShift,     // a preferred shift digit above 4
  kNotAJob,       // a job number outside 1 to 100
  kNothingOpen,   // the job as a whole: nothing open on the shifts the
                  // procedure counts (C: Days, Swing and Grave; D: all four)
  kNotAChoice,    // D: the job is not among the job choices
  kChoicesEnded,  // C: a blank at position `detail` of the job choices ends
                  // the choices tried on the shift
};

struct Try {
  std::int32_t job = 0;     // 0 for kChoicesEnded
  std::int16_t detail = 0;  // kChoicesEnded: the blank's position (1-based)
  Procedure procedure = Procedure::kD;
  TryOutcome outcome = TryOutcome::kNoneOpen;
  std::uint8_t shift = 0;  // 0 where the job was passed over as a whole in D
  std::uint8_t slot = 0;   // kPlaced
};

// What became of one employee.
enum class Fate : std::uint8_t {
  kNotReached,   // not examined: the run had ended early
  kNotActive,    // passed over: `seniority` below 1
  kReservedJob,  // passed over: the permanent job is one of the reserved 1, 2, 3
  kPlaced,
  kNotPlaced,  // examined along the route, no position found
};

struct EmployeeTrace {
  std::int16_t record = 0;  // 0 for an employee not reached
  Fate fate = Fate::kNotReached;
  Route route;
  int started = 0;          // how many procedures of the route were taken up
  std::uint32_t first = 0;  // the employee's tries are [first, end)
  std::uint32_t end = 0;
};

// How much of a run a trace keeps.
enum class TraceDepth {
  kOutcomes,  // what became of each employee, and of a placed one the try that placed him
  kEveryTry,  // every try of every employee, in the order tried
};

class Trace {
 public:
  TraceDepth depth() const { return depth_; }
  // By position in the seniority order (element 0 is position 1), every
  // employee of the order, those not reached included.
  std::span<const EmployeeTrace> employees() const { return employees_; }
  // The employee's tries as the depth keeps them: at kOutcomes only the try
  // that placed him, if any.
  std::span<const Try> tries(const EmployeeTrace& e) const {
    return std::span<const Try>(tries_).subspan(e.first, e.end - e.first);
  }
  // The record number of the employee who filled the last open position, or
  // 0 when the run went through the whole order.
  std::int16_t ended_by() const { return ended_by_; }
  // The bytes the trace holds.
  std::size_t memory_bytes() const {
    return employees_.capacity() * sizeof(EmployeeTrace) + tries_.capacity() * sizeof(Try);
  }

 private:
  friend class TraceRecorder;
  TraceDepth depth_ = TraceDepth::kEveryTry;
  std::vector<EmployeeTrace> employees_;
  std::vector<Try> tries_;
  std::int16_t ended_by_ = 0;
};

// Records the trace of one run over an order of `employees` positions, to
// `depth`.
class TraceRecorder : public AssignmentObserver {
 public:
  explicit TraceRecorder(std::size_t employees, TraceDepth depth = TraceDepth::kEveryTry);

  // The trace recorded; the recorder is spent.
  Trace take() { return std::move(trace_); }

  void employee_read(int position, std::int16_t e, const EmployeeRecord& r) override;
  void passed_over(std::int16_t e, const EmployeeRecord& r, PassOver why) override;
  void taken_up(std::int16_t e, const EmployeeRecord& r, const Route& route) override;
  void procedure_started(std::int16_t e, Procedure p) override;
  void shift_shown(int s) override;
  void choices_ended(int s, int position) override;
  void job_passed_over(int j, JobPassOver why) override;
  void no_position(int j, int s, NoPosition why) override;
  void placed(std::int16_t e, int j, int s, int k, int remaining) override;
  void ended_early(std::int16_t e) override;

 private:
  void add(Try t);

  Trace trace_;
  EmployeeTrace* current_ = nullptr;
  Procedure procedure_ = Procedure::kD;
  int shift_ = 0;
};

}  // namespace crew::explain
