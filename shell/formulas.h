#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace crew {

// The first character of `text` with bit 0x20 of its code set: "A"-"Z" become
// "a"-"z", Enter (13) becomes "-", Backspace (8) "(", Esc (27) ";", code 0 a
// blank. An empty text gives the empty text.
std::string lowchar(std::string_view text);

// The first character of `text` with its code ANDed with 0x5F ("y" gives "Y").
// An empty text gives the empty text.
std::string upchar(std::string_view text);

// The six-character piece of "None  Days  Swing Grave Relief" for a shift code:
// "None  ", "Days  ", "Swing ", "Grave ", "Relief"; codes 5 and above (and
// negative ones) give the empty text.
std::string shiftname(int code);

// `value` rounded (halves away from zero) as a 16-bit signed whole number.
// Outside -32768..32767 it ends the program with "Overflow", naming `file` and
// `where` ("task 7: persons").
std::int16_t whole16(double value, std::string_view file = {}, std::string_view where = {});

// The decimal text of a whole number without its sign position: "12", "0".
std::string numtext(long long n);

// The decimal text of a whole number held as a double, as numtext writes it
// ("-" in front of a negative one), never in exponent form. Every whole
// number up to 2^53 is held exactly and is written with all its digits.
// Beyond 2^53 a double holds about 16 significant digits: the text is the
// shortest digits that read back as the same value, then zeros to the units
// place, so that a number of up to 15 significant digits reads as it was
// written (10^20 as a 1 and 20 zeros) and a longer one as the nearest value
// the double holds (99999999999999999999 as 10^20). A fraction is dropped.
std::string whole_numtext(double whole);

// A number as the programs print it on its own: the sign position (a blank, or
// "-" for negative numbers), the digits and one trailing blank: " 57 ", "-3 ".
std::string number_text(long long n);

}  // namespace crew
