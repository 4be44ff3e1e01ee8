#include <algorithm>
#include <string>
#include <vector>

#include "data/index_sort.h"
#include "results/assignment_lists.h"
#include "results/run_results.h"
#include "shell/data_routines.h"

namespace crew {

std::vector<bool> examined_in_run(DataTables& data, const RunResults& run) {
  DataTables& d = data;
  // The run took the employees in the order of the seniority sort; the same
  // sort of the same records gives the same order, ties included.
  const int count = static_cast<int>(std::min<std::int64_t>(d.emplcount, kMaxEmployees));
  std::vector<std::string> keys(static_cast<std::size_t>(count));
  std::vector<std::int16_t> order(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    order[static_cast<std::size_t>(n - 1)] = static_cast<std::int16_t>(n);
    keys[static_cast<std::size_t>(n - 1)] = read_emplrecord(d, n).seniority;
  }
  indexsort(kTextShorter, count, std::span<std::string>(keys), std::span<std::int16_t>(order), 0);

  std::vector<bool> examined(static_cast<std::size_t>(count) + 1, false);
  for (std::int16_t r : order) {
    examined[static_cast<std::size_t>(r)] = true;
    if (r == run.lastscanned) return examined;
  }
  return std::vector<bool>(static_cast<std::size_t>(count) + 1, true);
}

}  // namespace crew
