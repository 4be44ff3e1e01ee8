#include "explain/listing_order.h"

namespace crew::explain {

namespace {

// As the listing decides it: a position still open on some shift, or the first
// slot of a shift held. Slots above `maxslots` belong to no position of this
// run, so with `maxslots` 0 no slot counts.
bool has_positions(const SchedulingTables& t, int j) {
  for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) {
    if (t.opentable(s, j) != 0) return true;
    if (t.maxslots >= 1 && t.slottable(s, j, 1) != 0) return true;
  }
  return false;
}

}  // namespace

std::vector<ListedJob> listing_order(const DataTables& d, const ScheduleResult& r) {
  const SchedulingTables& t = r.tables;
  std::vector<ListedJob> out;
  for (int p = 1; p <= d.jobtable.jobcount; ++p) {
    const int j = d.joborder.at(p);
    if (!SchedulingTables::has_job(j) || !has_positions(t, j)) continue;
    ListedJob job{j, {}};
    for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) {
      int open = t.opentable(s, j);
      for (int k = t.maxslots; k >= 1; --k) {
        const std::int16_t holder = t.slottable(s, j, k);
        if (holder <= 0 && open <= 0) continue;
        if (holder > 0) {
          job.positions.push_back({s, holder});
        } else {
          job.positions.push_back({s, 0});
          --open;
        }
      }
    }
    out.push_back(std::move(job));
  }
  return out;
}

}  // namespace crew::explain
