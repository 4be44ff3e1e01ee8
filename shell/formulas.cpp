/*
 * Small conversions between codes, numbers and text, none of which keeps state. The two character
 * functions mask bits of the first byte without testing for a letter, so digits and control codes
 * can change too. An out-of-range value ends the program in whole16, but gives an empty text in
 * shiftname.
 */
#include "shell/formulas.h"

#include <charconv>
#include <cmath>
#include <system_error>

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
  // Tested before the cast, which would turn a negative code into a huge unsigned one.
  if (code < 0) return {};
  std::size_t start = static_cast<std::size_t>(code) * 6;
  // The names fill 30 characters: code 4 starts at 24, code 5 at 30, just past the end.
  if (start >= kNames.size()) return {};
  return std::string(kNames.substr(start, 6));
}

std::string numtext(long long n) { return std::to_string(n); }

std::string whole_numtext(double whole) {
  // The shortest scientific form, "d.ddde+XX", gives the digits; the
  // exponent says how many places they fill before the units.
  char buf[40];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(std::trunc(whole)),
                                       std::chars_format::scientific);
  const std::string_view form(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
  const std::size_t e = form.find('e');
  if (e == std::string_view::npos) return std::string(form);  // not finite
  std::string digits;
  for (char ch : form.substr(0, e)) {
    if (ch != '.') digits += ch;
  }
  std::string_view exponent = form.substr(e + 1);
  // from_chars accepts a "-" but not the "+" that to_chars writes.
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  int places = 0;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), places);
  // For a whole number this only appends zeros: 1.23e+32 gives "123", padded to 33 digits.
  if (places >= 0) digits.resize(static_cast<std::size_t>(places) + 1, '0');
  // Comparing with -1 keeps -0.5 and -0.0, both written as "0", free of a sign.
  if (whole <= -1) digits.insert(0, "-");
  return digits;
}

std::string number_text(long long n) {
  if (n < 0) return "-" + std::to_string(-n) + " ";
  return " " + std::to_string(n) + " ";
}

}  // namespace crew
