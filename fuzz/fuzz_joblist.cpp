// JOBLIST.INF as both programs load it, then the job sorts over what loaded.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (ProgramKind kind : fuzz::kPrograms) {
    for (const char* mode : {"w", "a"}) {
      fuzz::Program p(kind);
      p.files.put("JOBLIST.INF", bytes);
      if (!fuzz::loads([&] { getjoblist(p.sh, p.d); })) continue;
      const int count = p.d.jobtable.jobcount;
      fuzz::require(count >= 0 && count <= JobTable::kMaxJob);
      p.d.jobsortmode = mode;
      if (fuzz::loads([&] { jobsort(p.sh, p.d); })) {
        // The order is a permutation of 1..jobcount.
        unsigned long long seen[2] = {0, 0};
        for (int j = 1; j <= count; ++j) {
          const int n = p.d.joborder.at(j);
          fuzz::require(n >= 1 && n <= count);
          const auto bit = static_cast<unsigned>(n);
          fuzz::require(!((seen[bit / 64] >> (bit % 64)) & 1ULL));
          seen[bit / 64] |= 1ULL << (bit % 64);
        }
      }
    }
  }
  return 0;
}
