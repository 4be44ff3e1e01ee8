/*
 * Derives the figures and phrases of the reports from a finished run. Two tables carry the counts,
 * both indexed by shift first and job second: `counted` holds the positions asked for and `tables`
 * those still open, so filled is always the difference. The functions for one employee use two
 * different keys: the trace is looked up by position in the seniority order, the job and shift by
 * record number.
 */
#include "explain/run_facts.h"

#include <stdexcept>

#include "data/numeric.h"
#include "explain/run_words.h"
#include "results/list_heading.h"

namespace crew::explain {

std::vector<Vacancy> vacancies(const DataTables& d, const ScheduleResult& r) {
  std::vector<Vacancy> out;
  // Slots with nothing open are dropped here, so the three passes below can offer every job and
  // shift and decide only the order.
  auto add = [&](int j, int s) {
    const int open = r.tables.opentable(s, j);
    if (open > 0) out.push_back({j, s, r.counted.opentable(s, j), open});
  };
  const int jobcount = d.jobtable.jobcount;
  // Marks the jobs the first pass went through, so that the last pass can pick up the rest without
  // repeating any.
  std::array<bool, SchedulingTables::kMaxJob + 1> listed{};
  for (int p = 1; p <= jobcount; ++p) {
    const int j = d.joborder.at(p);
    if (!SchedulingTables::has_job(j)) continue;
    listed[static_cast<std::size_t>(j)] = true;
    for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) add(j, s);
  }
  // Shift 0 gets a pass of its own, so these entries follow the real shifts of every listed job
  // instead of mixing with them.
  for (int p = 1; p <= jobcount; ++p) {
    const int j = d.joborder.at(p);
    if (SchedulingTables::has_job(j)) add(j, 0);
  }
  // With 20 jobs in the list, an open position of job 25 is found only here, on the real shifts
  // first and then on shift 0.
  for (int j = 0; j <= SchedulingTables::kMaxJob; ++j) {
    if (listed[static_cast<std::size_t>(j)]) continue;
    for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) add(j, s);
    add(j, 0);
  }
  return out;
}

std::array<ShiftCount, 5> counts_by_shift(const ScheduleResult& r) {
  std::array<ShiftCount, 5> out{};
  for (int s = 0; s <= SchedulingTables::kMaxShift; ++s) {
    ShiftCount& c = out[static_cast<std::size_t>(s)];
    for (int j = 0; j <= SchedulingTables::kMaxJob; ++j) {
      c.asked += r.counted.opentable(s, j);
      c.vacant += r.tables.opentable(s, j);
    }
    // Taken after the loop over the jobs, when both sums are complete: 12 asked and 3 still open
    // give 9 filled.
    c.filled = c.asked - c.vacant;
  }
  return out;
}

// The range check lets the cost functions pass every row of the tables, job 0 included; such
// positions are counted but add nothing to a cost.
double base_wage(const DataTables& d, int j) {
  if (j < 1 || j > d.jobtable.jobcount) return 0;
  return numeric_value(d.jobtable.job_or_empty(j).basewage);
}

double filled_cost(const DataTables& d, const ScheduleResult& r) {
  double cost = 0;
  for (int s = 0; s <= SchedulingTables::kMaxShift; ++s) {
    for (int j = 0; j <= SchedulingTables::kMaxJob; ++j) {
      // With 5 asked, 2 open and a base wage of 10.50, 3 are filled and add 31.50.
      const int filled = r.counted.opentable(s, j) - r.tables.opentable(s, j);
      cost += filled * base_wage(d, j);
    }
  }
  return cost;
}

double asked_cost(const DataTables& d, const ScheduleResult& r) {
  double cost = 0;
  for (int s = 0; s <= SchedulingTables::kMaxShift; ++s) {
    for (int j = 0; j <= SchedulingTables::kMaxJob; ++j) {
      cost += r.counted.opentable(s, j) * base_wage(d, j);
    }
  }
  return cost;
}

// Positions count from 1 and the trace's elements from 0. The index is not checked, so `e` must
// come from the seniority order the run was traced over.
const EmployeeTrace& trace_of(const RunOutcome& run, const Employee& e) {
  if (!run.trace) throw std::logic_error("trace_of: the run was not traced");
  return run.trace->employees()[static_cast<std::size_t>(e.position - 1)];
}

const Trace& every_try(const RunOutcome& run) {
  if (!run.trace || run.trace->depth() != TraceDepth::kEveryTry) {
    throw std::logic_error("every_try: the run was not traced try by try");
  }
  return *run.trace;
}

int job_of(const RunOutcome& run, const Employee& e) {
  return run.result.tables.assignedjob(e.record);
}

int shift_of(const RunOutcome& run, const Employee& e) {
  // The shift table is not consulted for an employee without a job, so whatever it holds for him
  // cannot pass for a shift.
  return job_of(run, e) == 0 ? 0 : run.result.tables.assignedshift(e.record);
}

bool passed_over_by_lists(const Employee& e) { return passed_over_name(e.fields.emplname); }

std::string without_work_words(const DataTables& d, const RunOutcome& run, const Employee& e) {
  switch (trace_of(run, e).fate) {
    case Fate::kPlaced:
      return {};
    case Fate::kNotReached:
      return "not reached: the run ended early";
    case Fate::kNotActive:
      return "not active (seniority below 1)";
    case Fate::kReservedJob:
      return "permanent job " + job_words(d, permanent_job(e.fields)) + " is reserved";
    case Fate::kNotPlaced:
      return "no opening among the jobs tried";
  }
  return {};
}

}  // namespace crew::explain
