#include "data/numeric.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/fatal_stop.h"

namespace crew {

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

double numeric_value(std::string_view text) {
  // Gather sign, digits and point with the blanks taken out, then let strtod
  // round the decimal text correctly.
  std::string number;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && is_blank(text[i])) ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (is_blank(ch)) continue;
    if (is_digit(ch)) {
      number += ch;
      digits = true;
    } else if (ch == '.' && !point) {
      number += ch;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  double v = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(v)) v = v < 0 ? -DBL_MAX : DBL_MAX;
  return v == 0.0 ? 0.0 : v;  // no negative zero
}

double round_half_away(double value) { return std::round(value); }

double whole_value(std::string_view text) { return round_half_away(numeric_value(text)); }

std::int16_t whole16(double value, std::string_view file, std::string_view where) {
  const double w = round_half_away(value);
  if (!(w >= -32768.0 && w <= 32767.0))
    fatal_stop("Overflow", std::string(file), std::string(where));
  return static_cast<std::int16_t>(w);
}

}  // namespace crew
