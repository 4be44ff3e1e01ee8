// JOBLIST.INF in both programs' forms, written back, and sorted both ways.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/job_list_file.h"
#include "data/sorts.h"
#include "fuzz/fuzz_support.h"

namespace {

// The first `count` positions of the order are a permutation of 1..count.
void require_permutation(const crew::JobOrder& order, int count) {
  // One bit for each job number, in two 64-bit words: number 70 is bit 6 of the second word. There
  // is room for numbers up to 127.
  unsigned long long seen[2] = {0, 0};
  for (int j = 1; j <= count; ++j) {
    const int n = order.at(j);
    // The range check comes before the number is used to index `seen`. `count` numbers in 1..count
    // without a repeat must be a permutation.
    crew::fuzz::require(n >= 1 && n <= count);
    const auto bit = static_cast<unsigned>(n);
    crew::fuzz::require(!((seen[bit / 64] >> (bit % 64)) & 1ULL));
    seen[bit / 64] |= 1ULL << (bit % 64);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (LoaderForm form : fuzz::kForms) {
    DataResult<std::vector<JobEntry>> entries = read_job_entries(bytes, "JOBLIST.INF", form);
    DataResult<JobTable> read = read_job_list(bytes, "JOBLIST.INF", form);
    // Both readers must accept or refuse the same bytes, which is why testing `read` alone is
    // enough before `entries` is used.
    fuzz::require(entries.ok() == read.ok());
    // A refusal in one form does not end the run, as the other form may still accept the bytes.
    if (!fuzz::loads(read)) continue;
    const int count = read->jobcount;
    fuzz::require(count >= 0 && count <= JobTable::kMaxJob);
    fuzz::require(static_cast<int>(entries->size()) == count);
    bool writable = true;
    for (const JobEntry& e : *entries) {
      writable = writable && fuzz::writable(e.job.jobbracket, e.job.jobdescription, e.job.basewage);
    }
    if (writable) {
      // The entries are read back in the form they were first read in, and must match in full.
      DataResult<std::vector<JobEntry>> again =
          read_job_entries(job_list_bytes(*entries), "JOBLIST.INF", form);
      fuzz::require(again && *again == *entries);
    }
    JobOrder by_description("joborder");
    order_jobs_by_description(*read, by_description);
    require_permutation(by_description, count);
    JobOrder by_wage("joborder");
    // Sorting by wage can report a fault, unlike sorting by description, so its order is checked
    // only when it passes.
    if (fuzz::passes(order_jobs_by_wage(*read, by_wage))) require_permutation(by_wage, count);
  }
  return 0;
}
