#include "data/job_list_file.h"

#include "data/item_reader.h"
#include "data/item_writer.h"
#include "data/numeric.h"

namespace crew {

DataResult<std::vector<JobEntry>> read_job_entries(std::string_view bytes, const std::string& file,
                                                   LoaderForm form) {
  ItemReader items(file, bytes);
  std::vector<JobEntry> jobs;
  const int count = read_count(items, JobTable::kMaxJob, "jobs");
  for (int n = 1; n <= count && !items.failed(); ++n) {
    const std::string number_text = items.text();
    const std::string number_item = items.where();
    JobEntry e;
    e.number = numeric_value(number_text);
    e.job.jobbracket = items.text();
    e.job.jobdescription = items.text();
    e.job.basewage = items.text();
    if (items.failed()) break;
    if (form == LoaderForm::kCrewlist) {
      const double number = whole_value(number_text);
      if (!(number >= 0 && number <= JobTable::kMaxJob)) {
        return DataFault{"Subscript out of range", file,
                         number_item + ": job number " + number_text};
      }
    }
    jobs.push_back(std::move(e));
  }
  return result_of(items, std::move(jobs));
}

JobTable job_table(std::span<const JobEntry> jobs, LoaderForm form) {
  JobTable table;
  int n = 0;
  for (const JobEntry& e : jobs) {
    ++n;
    const int slot =
        form == LoaderForm::kCrewlist ? static_cast<int>(round_half_away(e.number)) : n;
    table.set(slot, e.job);
  }
  table.jobcount = static_cast<std::int16_t>(n);
  return table;
}

DataResult<JobTable> read_job_list(std::string_view bytes, const std::string& file,
                                   LoaderForm form) {
  DataResult<std::vector<JobEntry>> jobs = read_job_entries(bytes, file, form);
  if (!jobs) return jobs.fault();
  return job_table(*jobs, form);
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
  for (int j = 1; j <= jobs.jobcount; ++j) entries.push_back({static_cast<double>(j), jobs.job(j)});
  return job_list_bytes(entries);
}

}  // namespace crew
