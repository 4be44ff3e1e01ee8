/*
 * Turns one try of a traced run into a view of its outcome, reading the positions and their
 * holders from the run's result, for one shift or summed over a whole job.
 */
#include "explain/try_view.h"

#include "explain/run_words.h"

namespace crew::explain {

bool job_in_tables(int j) { return j >= 1 && j <= SchedulingTables::kMaxJob; }

TryView view_of(const Try& t, const ScheduleResult& r) {
  TryView v;
  // The view keeps only a pointer, so the try must outlive it.
  v.t = &t;
  const int j = t.job;
  switch (t.outcome) {
    case TryOutcome::kPlaced:
      v.code = "placed";
      break;
    case TryOutcome::kNoneOpen:
    case TryOutcome::kSlotTaken:
      if (job_in_tables(j) && SchedulingTables::has_shift(t.shift)) {
        v.positions = r.counted.opentable(t.shift, j);
        std::vector<std::int16_t> h = holders(r, t.shift, j);
        if (!h.empty()) v.held.push_back({t.shift, std::move(h)});
      }
      if (t.outcome == TryOutcome::kSlotTaken) {
        v.code = "slot held";
      } else {
        // A job or shift outside the tables leaves positions at 0 and so reads as "no position".
        v.code = v.positions == 0 ? "no position" : "all held";
      }
      break;
    case TryOutcome::kNotAShift:
      v.code = "not a shift";
      break;
    case TryOutcome::kNotAJob:
      v.code = "not a job";
      break;
    case TryOutcome::kNothingOpen: {
      // For procedure C the sum stops at shift 3: with 2, 1 and 0 positions there and 1 on Relief,
      // positions is 3.
      const int last = t.procedure == Procedure::kC ? 3 : 4;
      if (job_in_tables(j)) {
        for (int s = 1; s <= last; ++s) {
          v.positions += r.counted.opentable(s, j);
          std::vector<std::int16_t> h = holders(r, s, j);
          if (!h.empty()) v.held.push_back({s, std::move(h)});
        }
        // Relief slots stay out of the sum; this flag alone tells of them.
        v.relief_open = last == 3 && r.counted.opentable(4, j) > 0 &&
                        static_cast<int>(holders(r, 4, j).size()) < r.counted.opentable(4, j);
      }
      v.code = v.positions == 0 ? "no position" : "all held";
      break;
    }
    case TryOutcome::kNotAChoice:
      v.code = "not a choice";
      break;
    case TryOutcome::kChoicesEnded:
      v.code = "choices end";
      break;
  }
  return v;
}

}  // namespace crew::explain
