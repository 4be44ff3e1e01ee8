#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_fault.h"
#include "data/job_table.h"

namespace crew {

// JOBLIST.INF: the count of jobs (0 to 100), then for each job its number, its
// bracket, its description and its base wage.

// One job as the file gives it, with the number read (the scheduler goes by
// the job's place in the file, the print module by this number).
struct JobEntry {
  double number = 0;
  Job job;
  bool operator==(const JobEntry&) const = default;
};

// The jobs of the file's bytes in file order, named `file` in faults: "Input
// past end", "String too long", "Overflow" or "Subscript out of range" for a
// count outside 0 to 100, and in the print module's form "Subscript out of
// range" for a job number whose whole value is outside 0 to 100, as soon as
// that job has been read ("item 2: job number 101").
DataResult<std::vector<JobEntry>> read_job_entries(std::string_view bytes, const std::string& file,
                                                   LoaderForm form);

// The table `jobtable` of jobs read in `form`: the scheduler's form stores
// the n-th job in slot n, the print module's form each job in the slot its
// number names. REQUIRES: `jobs` were read in `form` (read_job_entries), so
// that every number names a slot; at most 100 jobs.
JobTable job_table(std::span<const JobEntry> jobs, LoaderForm form);

// The table `jobtable` of the file's bytes, as job_table of read_job_entries.
DataResult<JobTable> read_job_list(std::string_view bytes, const std::string& file,
                                   LoaderForm form);

// The bytes in the data tool's layout: the count on a line of its own, then
// one line per job: the number, then the three texts quoted, separated by
// commas, every line ended by CR LF. REQUIRES: every text passes
// item_text_fault.
std::string job_list_bytes(std::span<const JobEntry> jobs);
// The same for jobs 1 to `jobcount` of a table, numbered 1, 2, 3 ...
std::string job_list_bytes(const JobTable& jobs);

}  // namespace crew
