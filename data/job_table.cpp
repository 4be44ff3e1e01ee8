/*
 * Gives checked access to the job slots: `job` and `set` end the program for a number without a
 * slot, while job_or_empty answers with an empty job.
 */
#include "data/job_table.h"

#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

namespace {

[[noreturn]] void no_such_job(int j) {
  fatal_stop("Subscript out of range", "JOBLIST.INF", "job " + std::to_string(j));
}

}  // namespace

const Job& JobTable::job(int j) const {
  if (!has_slot(j)) no_such_job(j);
  return jobs_[static_cast<std::size_t>(j)];
}

void JobTable::set(int j, Job job) {
  if (!has_slot(j)) no_such_job(j);
  jobs_[static_cast<std::size_t>(j)] = std::move(job);
}

const Job& JobTable::job_or_empty(int j) const {
  // Static, because the reference returned must outlive the call.
  static const Job kEmpty;
  return has_slot(j) ? jobs_[static_cast<std::size_t>(j)] : kEmpty;
}

}  // namespace crew
