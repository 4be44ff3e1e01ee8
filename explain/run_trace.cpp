/*
 * Turns the callbacks of an assignment run into a compact trace. All tries go into one shared
 * vector, and each employee's entry holds the range of his own. `employee_read` selects the entry
 * that the later callbacks fill in, so it must come before them; the procedure and shift announced
 * last are remembered, because the callbacks for a try do not carry all of that themselves.
 */
#include "explain/run_trace.h"

#include <algorithm>

namespace crew::explain {

namespace {

// Shift digits are 0 to 9 (one character of `prefshifts`); slots 1 to 20.
std::uint8_t small(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

TraceRecorder::TraceRecorder(std::size_t employees, TraceDepth depth) {
  trace_.depth_ = depth;
  // The entries get their final number here, so `current_` can point into the vector while the run
  // goes on. An employee never read keeps the default fate, `kNotReached`.
  trace_.employees_.resize(employees);
  // Most employees of a work force with positions to spare are placed at
  // their first tries; the vector grows for those who try every job.
  trace_.tries_.reserve(depth == TraceDepth::kEveryTry ? employees * 4 : employees);
}

void TraceRecorder::employee_read(int position, std::int16_t e, const EmployeeRecord&) {
  current_ = nullptr;
  // A position outside the order leaves `current_` null, and the callbacks that follow then change
  // no entry.
  if (position < 1 || static_cast<std::size_t>(position) > trace_.employees_.size()) return;
  current_ = &trace_.employees_[static_cast<std::size_t>(position - 1)];
  current_->record = e;
  // Holds unless `passed_over` or `placed` replaces it later, so no callback is needed for an
  // employee who finds nothing.
  current_->fate = Fate::kNotPlaced;
  // The range starts empty at the end of the shared vector; `add` moves its end on with each try.
  current_->first = current_->end = static_cast<std::uint32_t>(trace_.tries_.size());
}

void TraceRecorder::passed_over(std::int16_t, const EmployeeRecord&, PassOver why) {
  if (current_)
    current_->fate = why == PassOver::kNotActive ? Fate::kNotActive : Fate::kReservedJob;
}

void TraceRecorder::taken_up(std::int16_t, const EmployeeRecord&, const Route& route) {
  if (current_) current_->route = route;
}

void TraceRecorder::procedure_started(std::int16_t, Procedure p) {
  if (current_) ++current_->started;
  procedure_ = p;
  // Clears the shift of the previous procedure, so it cannot be recorded with a job that this one
  // passes over before showing a shift.
  shift_ = 0;
}

void TraceRecorder::shift_shown(int s) { shift_ = s; }

void TraceRecorder::choices_ended(int s, int position) {
  if (trace_.depth_ == TraceDepth::kOutcomes) return;
  add(Try{.job = 0,
          .detail = static_cast<std::int16_t>(std::clamp(position, 0, 32767)),
          .procedure = procedure_,
          .outcome = TryOutcome::kChoicesEnded,
          .shift = small(s)});
}

void TraceRecorder::job_passed_over(int j, JobPassOver why) {
  if (trace_.depth_ == TraceDepth::kOutcomes) return;
  TryOutcome outcome = TryOutcome::kNotAJob;
  if (why == JobPassOver::kAllPositionsHeld) outcome = TryOutcome::kNothingOpen;
  if (why == JobPassOver::kNotAChoice) outcome = TryOutcome::kNotAChoice;
  // Procedure C takes up its job choices on one preferred shift at a time.
  const int shift = procedure_ == Procedure::kC ? shift_ : 0;
  add(Try{.job = j, .procedure = procedure_, .outcome = outcome, .shift = small(shift)});
}

void TraceRecorder::no_position(int j, int s, NoPosition why) {
  if (trace_.depth_ == TraceDepth::kOutcomes) return;
  TryOutcome outcome = TryOutcome::kNoneOpen;
  if (why == NoPosition::kSlotTaken) outcome = TryOutcome::kSlotTaken;
  if (why == NoPosition::kNotAShift) outcome = TryOutcome::kNotAShift;
  if (why == NoPosition::kNotAJob) outcome = TryOutcome::kNotAJob;
  add(Try{.job = j, .procedure = procedure_, .outcome = outcome, .shift = small(s)});
}

void TraceRecorder::placed(std::int16_t, int j, int s, int k, int) {
  // Unlike the other tries, this one is recorded at either depth, which is how a trace of outcomes
  // still tells where an employee was placed.
  add(Try{.job = j,
          .procedure = procedure_,
          .outcome = TryOutcome::kPlaced,
          .shift = small(s),
          .slot = small(k)});
  if (current_) current_->fate = Fate::kPlaced;
}

void TraceRecorder::ended_early(std::int16_t e) { trace_.ended_by_ = e; }

void TraceRecorder::add(Try t) {
  trace_.tries_.push_back(t);
  if (current_) current_->end = static_cast<std::uint32_t>(trace_.tries_.size());
}

}  // namespace crew::explain
