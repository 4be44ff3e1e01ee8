#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "shell/printer_output.h"

namespace crew {

// Mask printing of money and counts. A mask is literal characters and number
// fields; a field is an optional "$$", one or more "#", then optionally "."
// and one or more "#" ("$$##.##", "###"). A field has P positions before the
// point (each "#" one, "$$" two) and D places after it.
//
// Each value goes into the next field, rounded to D places, a half away from
// zero. The rounding is decimal, on the value's first 15 significant digits,
// so that 99.995 or 3 x 1.005 round the way they read rather than the way
// their binary approximations fall. With "$$" a dollar sign stands right
// before the first digit; a negative value has a minus sign before that. When
// this fits in P positions it is blank-filled on the left to exactly P; when it
// needs more, a percent sign comes first and the value is written in full, so
// the line grows. A value that needs more than four positions beyond its
// field (a million dollars in "$$#.##") is written after the percent sign in
// exponential form with seven significant digits: "%$1.234568E+06".
//
// The literal characters are printed as they stand: those before the first
// field, those between fields, and after the last value those up to the next
// field or the end of the mask. More values than fields start the mask again
// from its beginning; a mask without a field prints its literal once.

// The text that `maskprint` prints for these values.
std::string mask_text(std::string_view mask, std::span<const double> values);

// `maskprint`(mask, values...): prints mask_text on the current printer line.
// The text is sent as it is, without the rule that moves a text that does not
// fit to a new line: a long field runs on and the printer's own end of line
// after the 80th column breaks it.
void maskprint(PrinterOutput& printer, std::string_view mask, std::initializer_list<double> values);

}  // namespace crew
