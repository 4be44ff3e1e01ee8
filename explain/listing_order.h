#pragma once

// The order of CREWSET's result listing: the jobs with positions, by base
// wage from high to low, each shift by shift, each position held or vacant in
// the place where the listing shows it.

#include <cstdint>
#include <vector>

#include "assignment/schedule_work_force.h"
#include "load/data_tables.h"

namespace crew::explain {

// One line of the listing under a job: a position on a shift, held or vacant.
struct ListedPosition {
  int shift = 0;
  std::int16_t record = 0;  // the holder, or 0 for a vacancy ("-VACANT-")
};

struct ListedJob {
  int job = 0;
  // Days, Swing, Grave and Relief in turn; within a shift the slots from the
  // highest down, a vacancy shown in each of the first empty slots met until
  // as many are shown as stayed open, so that on a shift with fewer positions
  // than the most of any job the vacancies come before the holders.
  std::vector<ListedPosition> positions;
};

// The jobs of the listing after the run `r`: those of `joborder` that have a
// position on Days, Swing, Grave or Relief. Positions on shift None and of jobs
// beyond the job list are not part of it.
std::vector<ListedJob> listing_order(const DataTables& d, const ScheduleResult& r);

}  // namespace crew::explain
