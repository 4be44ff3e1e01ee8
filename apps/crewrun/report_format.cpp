/*
 * Writes report lines to a stream, each converted from code page 437 to UTF-8 and ended by a
 * newline.
 */
#include "apps/crewrun/report_format.h"

#include <ostream>

#include "apps/crewdata/text_codec.h"

namespace crew::crewrun {

void write_lines(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out << crewdata::cp437_to_utf8(line) << '\n';
}

}  // namespace crew::crewrun
