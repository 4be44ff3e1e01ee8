/*
 * Builds a whole report in one UTF-8 string and hands it to the stream in a single write.
 */
#include "explain/report_format.h"

#include <ostream>

#include "platform/utf8_text.h"

namespace crew::explain {

void write_lines(std::ostream& out, const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string text;
  // The spare eighth is for characters that grow in UTF-8.
  text.reserve(size + size / 8);
  for (const std::string& line : lines) {
    append_cp437_as_utf8(text, line);
    text += '\n';
  }
  out << text;
}

}  // namespace crew::explain
