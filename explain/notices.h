#pragma once

// --notices: a slip for each employee whose placement changed since a
// posting, to hand to them, several to a page, cut apart along a line.

#include <string>
#include <vector>

#include "explain/run_changes.h"

namespace crew::explain {

// The lines of one slip, the same number for every slip, each at most 79
// characters (code page 437).
inline constexpr int kSlipLines = 10;
// The slips on one page of the run sheet's length.
inline constexpr int kSlipsPerPage = 5;

// The slip of one employee's change: who, the place as posted on
// `posted_on` and now, and the reason in one sentence.
std::vector<std::string> notice_slip(const EmployeeChange& e, const std::string& posted_on);

// The pages of slips, one slip for each employee of `c`, kSlipsPerPage to a
// page; no page when nobody's placement changed.
std::vector<std::vector<std::string>> notice_pages(const RunChanges& c);

}  // namespace crew::explain
