#pragma once

#include <string>
#include <utility>
#include <vector>

namespace crew {

// EMPLFILE.INF's records of two versions of the file matched, as a person
// sees the change: pairs of (index in `a`, index in `b`), -1 for none, in
// file order. The records left as they were are the longest common run of
// the two; between them, records are paired in order (a record changed), and
// those left over were taken out (-1 in b) or put in (-1 in a). Files too
// large to match so are matched record by record.
std::vector<std::pair<long, long>> match_records(const std::vector<std::string>& a,
                                                 const std::vector<std::string>& b);

}  // namespace crew
