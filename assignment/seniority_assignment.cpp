#include "assignment/seniority_assignment.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "data/employee_file.h"
#include "data/numeric.h"

namespace crew {

Route route_for(bool permfirst, bool shiftfirst, bool has_preferred_job,
                bool has_preferred_shifts) {
  using P = Procedure;
  auto route = [](std::initializer_list<Procedure> steps) {
    Route r;
    for (Procedure p : steps) r.steps[static_cast<std::size_t>(r.count++)] = p;
    return r;
  };
  if (permfirst && shiftfirst) {
    if (has_preferred_job && has_preferred_shifts) return route({P::kB, P::kC, P::kD});
    if (has_preferred_job) return route({P::kA, P::kD});
    if (has_preferred_shifts) return route({P::kC, P::kD});
    return route({P::kD});
  }
  if (permfirst) return has_preferred_job ? route({P::kA, P::kD}) : route({P::kD});
  if (shiftfirst) return has_preferred_shifts ? route({P::kC, P::kD}) : route({P::kD});
  return route({P::kD});
}

namespace {

// A number as a whole value the events can carry; numbers beyond the range of
// an int (which name no job anyway) are held at its ends.
int saturated(double v) {
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The shift that one character of `prefshifts` names: its numeric value, 0 for
// anything but a digit. 0 ends the list.
int shift_digit(char ch) { return saturated(numeric_value(std::string_view(&ch, 1))); }

// Jobs that can be given: 1 to 100. Job 0 means "no job" everywhere (no
// preferred job, the blank that ends the job choices, no assignment), so a
// position of job 0 is never filled, like one that the tables cannot hold.
bool assignable_job(int j) { return j >= 1 && j <= SchedulingTables::kMaxJob; }

class Assigner {
 public:
  Assigner(const AssignmentInput& input, bool permfirst, bool shiftfirst,
           AssignmentObserver* observer)
      : in_(input),
        permfirst_(permfirst),
        shiftfirst_(shiftfirst),
        obs_(observer),
        shown_(observer ? observer->scan_numbers() : nullptr),
        tries_(shown_ ? nullptr : observer) {
    result_.tables = input.positions;
  }

  AssignmentResult run() {
    if (obs_) obs_->run_started(t());
    int position = 0;
    for (std::int16_t e : in_.emplorder) {
      ++position;
      result_.lastscanned = e;
      const EmployeeRecord& r = in_.read_record(e);
      if (obs_) obs_->employee_read(position, e, r);
      if (serve(e, r) && t().filledcount == t().totalopen) {
        result_.ended_early = true;
        if (obs_) obs_->ended_early(e);
        break;
      }
    }
    if (obs_) obs_->run_ended();
    return std::move(result_);
  }

 private:
  SchedulingTables& t() { return result_.tables; }

  // Job or shift n is taken up: the value shown while scanning.
  void show(ScanNumbers::Kind kind, int n) {
    if (shown_) {
      shown_->show(kind, n);
    } else if (tries_) {
      if (kind == ScanNumbers::kJob) {
        tries_->job_shown(n);
      } else {
        tries_->shift_shown(n);
      }
    }
  }

  // Looks for a position for E along his route; true when he was placed.
  bool serve(std::int16_t e, const EmployeeRecord& r) {
    if (numeric_value(r.seniority) < 1) {
      if (obs_) obs_->passed_over(e, r, PassOver::kNotActive);
      return false;
    }
    const double prefjob = whole_value(r.prefjob);
    if (prefjob == 1 || prefjob == 2 || prefjob == 3) {
      if (obs_) obs_->passed_over(e, r, PassOver::kReservedJob);
      return false;
    }
    const Route route = route_for(permfirst_, shiftfirst_, numeric_value(r.prefjob) != 0,
                                  numeric_value(r.prefshifts) != 0);
    if (obs_) obs_->taken_up(e, r, route);
    for (Procedure p : route.procedures()) {
      if (tries_) tries_->procedure_started(e, p);
      bool placed = false;
      switch (p) {
        case Procedure::kA:
          placed = preferred_job_any_shift(e, saturated(prefjob));
          break;
        case Procedure::kB:
          placed = preferred_job_preferred_shifts(e, saturated(prefjob), r.prefshifts);
          break;
        case Procedure::kC:
          placed = preferred_shifts_over_choices(e, r.prefshifts, r.jobchoices);
          break;
        case Procedure::kD:
          placed = best_paid_choice(e, r.jobchoices);
          break;
      }
      if (placed) return true;
    }
    if (obs_) obs_->not_placed(e);
    return false;
  }

  // Procedure A.
  bool preferred_job_any_shift(std::int16_t e, int j) {
    show(ScanNumbers::kJob, j);
    for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) {
      if (try_place(e, j, s)) return true;
    }
    return false;
  }

  // Procedure B.
  bool preferred_job_preferred_shifts(std::int16_t e, int j, const std::string& prefshifts) {
    show(ScanNumbers::kJob, j);
    for (char ch : prefshifts) {
      const int s = shift_digit(ch);
      if (s == 0) return false;
      if (try_place(e, j, s)) return true;
    }
    return false;
  }

  // Procedure C. The test of the open positions adds up Days, Swing and Grave
  // only: a job whose only openings are on Relief is passed over here and left
  // to procedure D.
  bool preferred_shifts_over_choices(std::int16_t e, const std::string& prefshifts,
                                     const std::string& jobchoices) {
    for (char sc : prefshifts) {
      const int s = shift_digit(sc);
      if (s == 0) return false;
      show(ScanNumbers::kShift, s);
      for (std::size_t pos = 0; pos < jobchoices.size(); ++pos) {
        const int j = job_choice_number(jobchoices[pos]);
        if (j == 0) {
          if (tries_) tries_->choices_ended(s, static_cast<int>(pos + 1));
          break;
        }
        show(ScanNumbers::kJob, j);
        if (!assignable_job(j)) {
          if (tries_) tries_->job_passed_over(j, JobPassOver::kNotAJob);
          continue;
        }
        if (t().opentable(1, j) + t().opentable(2, j) + t().opentable(3, j) == 0) {
          if (tries_) tries_->job_passed_over(j, JobPassOver::kAllPositionsHeld);
          continue;
        }
        if (const auto why = no_opening(s, j)) {
          if (tries_) tries_->no_position(j, s, *why);
          continue;
        }
        place(e, j, s);
        return true;
      }
    }
    return false;
  }

  // Procedure D: the jobs by base wage, high to low; the preferred job and
  // shifts play no part. The job choices are searched over the whole field,
  // so jobs listed after a blank still count.
  bool best_paid_choice(std::int16_t e, const std::string& jobchoices) {
    for (std::int16_t j : in_.joborder) {
      show(ScanNumbers::kJob, j);
      if (!assignable_job(j)) {
        if (tries_) tries_->job_passed_over(j, JobPassOver::kNotAJob);
        continue;
      }
      int open = 0;
      for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) open += t().opentable(s, j);
      if (open < 1) {
        if (tries_) tries_->job_passed_over(j, JobPassOver::kAllPositionsHeld);
        continue;
      }
      if (jobchoices.find(job_choice_character(j)) == std::string::npos) {
        if (tries_) tries_->job_passed_over(j, JobPassOver::kNotAChoice);
        continue;
      }
      for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) {
        if (try_place(e, j, s)) return true;
      }
    }
    return false;
  }

  // Shows shift s and places E in job j on it when a position is open there.
  bool try_place(std::int16_t e, int j, int s) {
    show(ScanNumbers::kShift, s);
    if (const auto why = no_opening(s, j)) {
      if (tries_) tries_->no_position(j, s, *why);
      return false;
    }
    place(e, j, s);
    return true;
  }

  // Why job j has no opening on shift s (1 and up), or nullopt when it has one.
  std::optional<NoPosition> no_opening(int s, int j) {
    if (s > SchedulingTables::kMaxShift) return NoPosition::kNotAShift;
    if (!assignable_job(j)) return NoPosition::kNotAJob;
    const int k = t().opentable(s, j);
    if (k <= 0) return NoPosition::kNoneOpen;
    if (t().slottable(s, j, k) != 0) return NoPosition::kSlotTaken;
    return std::nullopt;
  }

  // The open positions of a job and shift are its lowest slots: E takes the
  // highest of them, so the first employee placed holds the top slot.
  void place(std::int16_t e, int j, int s) {
    std::int16_t& open = t().opentable(s, j);
    const int k = open;
    t().slottable(s, j, k) = e;
    --open;
    t().assignedjob(e) = static_cast<std::int16_t>(j);
    t().assignedshift(e) = static_cast<std::int16_t>(s);
    ++t().filledcount;
    if (obs_) obs_->placed(e, j, s, k, t().totalopen - t().filledcount);
  }

  const AssignmentInput& in_;
  const bool permfirst_;
  const bool shiftfirst_;
  AssignmentObserver* const obs_;
  ScanNumbers* const shown_;         // the record of the numbers shown, if obs_ keeps one
  AssignmentObserver* const tries_;  // obs_, unless it keeps the record
  AssignmentResult result_;
};

}  // namespace

AssignmentResult run_assignment(const AssignmentInput& input, bool permfirst, bool shiftfirst,
                                AssignmentObserver* observer) {
  return Assigner(input, permfirst, shiftfirst, observer).run();
}

}  // namespace crew
