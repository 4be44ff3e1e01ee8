/*
 * Small conversions with no shared state, used for single keys, shift codes and printed numbers.
 * The only one that can fail is the 16-bit narrowing, which stops the program instead of returning
 * a wrapped value.
 */
#include "shell/formulas.h"

#include "data/numeric.h"
#include "platform/fatal_stop.h"

namespace crew {

std::int16_t whole16(double value, std::string_view file, std::string_view where) {
  std::optional<std::int16_t> w = whole16_of(value);
  if (!w) fatal_stop("Overflow", std::string(file), std::string(where));
  return *w;
}

std::string lowchar(std::string_view text) {
  if (text.empty()) return {};
  return std::string(1, static_cast<char>(static_cast<unsigned char>(text[0]) | 0x20));
}

std::string upchar(std::string_view text) {
  if (text.empty()) return {};
  return std::string(1, static_cast<char>(static_cast<unsigned char>(text[0]) & 0x5F));
}

std::string shiftname(int code) {
  static constexpr std::string_view kNames = "None  Days  Swing Grave Relief";
  // Negative codes must go before the unsigned cast, which would make them huge. Code 4 starts at
  // 24 of 30 characters; code 5 starts at 30 and gives nothing.
  if (code < 0) return {};
  std::size_t start = static_cast<std::size_t>(code) * 6;
  if (start >= kNames.size()) return {};
  return std::string(kNames.substr(start, 6));
}

std::string numtext(long long n) { return std::to_string(n); }

std::string number_text(long long n) {
  if (n < 0) return "-" + std::to_string(-n) + " ";
  return " " + std::to_string(n) + " ";
}

}  // namespace crew
