#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace crew {

// The one conversion of a text to a number, used wherever a text becomes a
// number: data items, record fields, staffing codes, typed entries.

// The number that `text` begins with: an optional sign, digits, an optional
// decimal point and digits. Blanks (and tabs) before and inside the number are
// skipped ("- 1 2.5" is -12.5); no exponent is read ("1E3" is 1). 0 when the
// text does not begin with a number. Always finite.
double numeric_value(std::string_view text);

// `value` rounded to the nearest whole number, halves away from zero.
double round_half_away(double value);

// The numeric value of `text` rounded to the nearest whole number, halves away
// from zero ("3.5" is 4, "-2.5" is -3).
double whole_value(std::string_view text);

// `value` rounded (halves away from zero) as a 16-bit signed whole number, or
// nullopt outside -32768..32767 (where the programs stop with "Overflow").
std::optional<std::int16_t> whole16_of(double value);

}  // namespace crew
