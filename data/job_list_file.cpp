/*
 * Converts JOBLIST.INF between bytes, job entries and a JobTable. Both readers go through
 * read_jobs, which works out a slot for each complete job and passes it on; one collects the
 * entries in file order, the other fills a table directly. LoaderForm decides whether the slot is
 * the job's place or its own number.
 */
#include "data/job_list_file.h"

#include "data/item_reader.h"
#include "data/item_writer.h"
#include "data/numeric.h"

namespace crew {

namespace {

// Reads every job in one pass, handing each to `take` with its slot. The
// job number's value is taken only where it is used: always in the print
// module's form, in the scheduler's only when `numbers` asks for it.
template <typename Take>
std::optional<DataFault> read_jobs(std::string_view bytes, const std::string& file, LoaderForm form,
                                   bool numbers, Take take) {
  ItemReader items(file, bytes);
  const int count = read_count(items, JobTable::kMaxJob, "jobs");
  for (int n = 1; n <= count && !items.failed(); ++n) {
    const std::string number_text = items.text();
    // Kept now, because the three reads that follow move where() on, and a fault must name the
    // number's item.
    const Place number_item = items.where();
    JobEntry e;
    e.job.jobbracket = items.text();
    e.job.jobdescription = items.text();
    e.job.basewage = items.text();
    // Leaves before `take`, so a job cut short by a fault is not handed over.
    if (items.failed()) break;
    if (numbers || form == LoaderForm::kCrewlist) e.number = numeric_value(number_text);
    int slot = n;
    if (form == LoaderForm::kCrewlist) {
      const double number = round_half_away(e.number);
      // Written as a negation so that a value that is not a number is refused too. 100.4 rounds to
      // 100 and passes; 100.5 rounds to 101 and does not.
      if (!(number >= 0 && number <= JobTable::kMaxJob)) {
        return DataFault{"Subscript out of range", file,
                         number_item.with_words("job number " + number_text)};
      }
      slot = static_cast<int>(number);
    }
    take(slot, std::move(e));
  }
  return items.fault();
}

// The slot of the n-th job read in `form`.
int slot_of(const JobEntry& e, int n, LoaderForm form) {
  // Must round just as read_jobs does, or an entry could land in a different slot from the one
  // that was checked.
  return form == LoaderForm::kCrewlist ? static_cast<int>(round_half_away(e.number)) : n;
}

}  // namespace

DataResult<std::vector<JobEntry>> read_job_entries(std::string_view bytes, const std::string& file,
                                                   LoaderForm form) {
  std::vector<JobEntry> jobs;
  if (auto f = read_jobs(bytes, file, form, true,
                         [&](int, JobEntry&& e) { jobs.push_back(std::move(e)); })) {
    return *f;
  }
  return jobs;
}

JobTable job_table(std::span<const JobEntry> jobs, LoaderForm form) {
  JobTable table;
  int n = 0;
  for (const JobEntry& e : jobs) {
    ++n;
    table.set(slot_of(e, n, form), e.job);
  }
  // Counts entries, not the highest slot: a single job numbered 40 gives a jobcount of 1.
  table.jobcount = static_cast<std::int16_t>(n);
  return table;
}

DataResult<JobTable> read_job_list(std::string_view bytes, const std::string& file,
                                   LoaderForm form) {
  JobTable table;
  int count = 0;
  auto f = read_jobs(bytes, file, form, false, [&](int slot, JobEntry&& e) {
    table.set(slot, std::move(e.job));
    ++count;
  });
  // The partly filled table is dropped on a fault.
  if (f) return *f;
  table.jobcount = static_cast<std::int16_t>(count);
  return table;
}

std::string job_list_bytes(std::span<const JobEntry> jobs) {
  std::string out = std::to_string(jobs.size()) + "\r\n";
  for (const JobEntry& e : jobs) {
    out += number_item(e.number) + "," + quoted_item(e.job.jobbracket) + "," +
           quoted_item(e.job.jobdescription) + "," + quoted_item(e.job.basewage) + "\r\n";
  }
  return out;
}

std::string job_list_bytes(const JobTable& jobs) {
  std::vector<JobEntry> entries;
  // Walks slots 1 to jobcount, so a job in slot 0 or above jobcount is not written.
  for (int j = 1; j <= jobs.jobcount; ++j) entries.push_back({static_cast<double>(j), jobs.job(j)});
  return job_list_bytes(entries);
}

}  // namespace crew
