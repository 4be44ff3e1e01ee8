#include "data/numeric.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace crew {

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// The value of a text of digits and blanks only, perhaps with one decimal
// point among the digits ("14.85"), at most 15 digits in all: the common
// case, without the general reading below. The digits are exact as a
// double, and so is each power of ten up to 10^15, so that one division
// gives the correctly rounded value, as from_chars does. nullopt for any
// other text.
std::optional<double> plain_digits_value(std::string_view text) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::int64_t value = 0;
  int digits = 0;
  int decimals = -1;  // digits after the point; -1: no point
  for (const char ch : text) {
    if (is_blank(ch)) continue;
    if (ch == '.' && decimals < 0 && digits > 0) {
      decimals = 0;
      continue;
    }
    if (!is_digit(ch) || ++digits > 15) return std::nullopt;
    value = value * 10 + (ch - '0');
    if (decimals >= 0) ++decimals;
  }
  if (digits == 0 || decimals == 0) return std::nullopt;
  if (decimals < 0) return static_cast<double>(value);
  return static_cast<double>(value) / kPowers[decimals];
}

}  // namespace

double numeric_value(std::string_view text) {
  if (const std::optional<double> v = plain_digits_value(text)) return *v;
  // Gather sign, digits and point with the blanks taken out, then let
  // from_chars round the decimal text correctly, whatever the user's locale
  // says a decimal point is.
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
  double v = 0.0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  if (*first == '-') ++first;  // from_chars takes no sign of its own; "-.5" must read as -0.5
  const auto [end, ec] = std::from_chars(first, last, v);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too many digits before the point is beyond any double; only zeros
    // before it is a value too small to tell from 0.
    const std::string_view whole(first, static_cast<std::size_t>(last - first));
    const bool below_one =
        whole.substr(0, whole.find('.')).find_first_not_of('0') == std::string_view::npos;
    v = below_one ? 0.0 : DBL_MAX;
  }
  if (!std::isfinite(v)) v = DBL_MAX;
  if (number[0] == '-') v = -v;
  return v == 0.0 ? 0.0 : v;  // no negative zero
}

double round_half_away(double value) { return std::round(value); }

double whole_value(std::string_view text) { return round_half_away(numeric_value(text)); }

std::optional<std::int16_t> whole16_of(double value) {
  const double w = round_half_away(value);
  if (!(w >= -32768.0 && w <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(w);
}

}  // namespace crew
