#pragma once

#include <string>

namespace crew {

// The standard text form of a number: its sign position (a blank for zero and
// positive numbers, "-" for negative ones) followed by its digits, with no
// trailing blank: " 57", "-3", " 12.5", " .25". Whole numbers are written
// with all their digits, as whole_numtext writes them (shell/formulas.h),
// never in exponent form; others with up to seven significant digits.
std::string number_form(double value);

// A number as it is written on its own: number_form and one trailing blank (" 57 ").
std::string number_written(double value);

}  // namespace crew
