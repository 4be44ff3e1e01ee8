/*
 * Converts report lines at the point of output, so callers measure and pad single-byte text.
 */
#include "explain/report_format.h"

#include <ostream>

#include "platform/utf8_text.h"

namespace crew::explain {

void write_lines(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out << cp437_to_utf8(line) << '\n';
}

}  // namespace crew::explain
