#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace crew::explain {

// The forms in which crewrun writes its reports.
enum class Format { kText, kCsv, kJson };

// The longest line of a plain-text report, so that it reads in a terminal of
// 80 columns and prints without the printer's own line end.
inline constexpr int kTextWidth = 79;

// Writes code-page-437 lines as UTF-8, each ended by a line end.
void write_lines(std::ostream& out, const std::vector<std::string>& lines);

}  // namespace crew::explain
