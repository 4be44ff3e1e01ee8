/*
 * Builds the quoted and numeric items that job_list_bytes joins into lines, and tells beforehand
 * whether a text may be quoted. quoted_item escapes nothing, so a text must pass item_text_fault
 * before it is quoted.
 */
#include "data/item_writer.h"

#include <charconv>
#include <cmath>

#include "data/item_reader.h"

namespace crew {

std::string quoted_item(std::string_view text) {
  std::string q = "\"";
  q += text;
  q += '"';
  return q;
}

std::string number_item(double value) {
  // The bound of 1e15 keeps the cast within long long; isfinite comes first for the same reason.
  // 12.0 gives "12" here, while 2.5 goes on to to_chars.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  // Fixed notation always: the item syntax reads no exponent.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

std::optional<std::string> item_text_fault(std::string_view text) {
  if (text.size() > kMaxText) {
    return std::to_string(text.size()) + " characters, more than the " + std::to_string(kMaxText) +
           " a text item can hold";
  }
  for (char ch : text) {
    if (ch == '"') return "a double quote, which would end the text item early";
    if (ch == '\r' || ch == '\n') return "a line end, which would end the text item early";
    if (ch == 26) return "the end-of-file mark (code 26), which would end the file";
  }
  return std::nullopt;
}

}  // namespace crew
