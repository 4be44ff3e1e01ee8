#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/employee_file.h"

namespace crew {

// EMPLFILE.INF's records of two versions of the file matched, as a person
// sees the change: pairs of (index in `a`, index in `b`), -1 for none, in
// file order. The records left as they were are the longest common run of
// the two; between them, records are paired in order (a record changed), and
// those left over were taken out (-1 in b) or put in (-1 in a). Files too
// large to match so are matched record by record.
std::vector<std::pair<long, long>> match_records(const std::vector<std::string>& a,
                                                 const std::vector<std::string>& b);

// EMPLFILE.INF's records `a` and records `b` whose order says nothing (the
// rows of a spreadsheet, sorted at will) paired as the employees they stand
// for: for each record of `a`, the index in `b` of the same employee's
// record, -1 for none. Fields 1 to 8 as `layout` lays them out decide, in
// turn: the same fields, then the same employee number, the same seniority
// and name, the same name, the same seniority (names regardless of letter
// case, values without their padding), each only where it names one record
// on each side of those not yet paired. Bytes after field 8 are not looked
// at.
std::vector<long> match_employees(const std::vector<std::string>& a,
                                  const std::vector<std::string>& b, const RecordLayout& layout);

}  // namespace crew
