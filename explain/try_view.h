#pragma once

// What one try of a traced run found, as every form of the explanation tells
// it: the positions of the job it looked at and who held them.

#include <cstdint>
#include <string>
#include <vector>

#include "assignment/schedule_work_force.h"
#include "explain/run_trace.h"

namespace crew::explain {

// The positions of one shift that a try found held, with their holders.
struct Held {
  int shift = 0;
  std::vector<std::int16_t> records;
};

struct TryView {
  const Try* t = nullptr;
  // "placed", "no position", "all held", "slot held", "not a shift", "not a
  // job", "not a choice", "choices end".
  std::string code;
  int positions = 0;  // the positions of the job the try looked at
  std::vector<Held> held;
  bool relief_open = false;  // C passed the job over while Relief had openings
};

// True for a job number the scheduling tables hold (1 to 100).
bool job_in_tables(int j);

// What the try `t` of the run `r` found. The slots of a job and shift never
// change once they are all held, so the holders after the run are those the
// try met.
TryView view_of(const Try& t, const ScheduleResult& r);

}  // namespace crew::explain
