#include "data/record_match.h"

#include <algorithm>

namespace crew {

std::vector<std::pair<long, long>> match_records(const std::vector<std::string>& a,
                                                 const std::vector<std::string>& b) {
  std::vector<std::pair<long, long>> out;
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::pair<long, long>> same;  // pairs of equal records, in order
  if (n * m <= 4000000) {
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
      for (std::size_t j = m; j-- > 0;) {
        lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
      }
    }
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
      if (a[i] == b[j]) {
        same.emplace_back(static_cast<long>(i++), static_cast<long>(j++));
      } else if (lcs[i + 1][j] >= lcs[i][j + 1]) {
        ++i;
      } else {
        ++j;
      }
    }
  } else {
    // Too many to match: record by record.
    for (std::size_t i = 0; i < std::min(n, m); ++i) {
      if (a[i] == b[i]) same.emplace_back(static_cast<long>(i), static_cast<long>(i));
    }
  }
  same.emplace_back(static_cast<long>(n), static_cast<long>(m));
  long i = 0, j = 0;
  for (const auto& [si, sj] : same) {
    while (i < si || j < sj) {
      out.emplace_back(i < si ? i++ : -1, j < sj ? j++ : -1);
    }
    if (si < static_cast<long>(n)) out.emplace_back(i++, j++);
  }
  return out;
}

}  // namespace crew
