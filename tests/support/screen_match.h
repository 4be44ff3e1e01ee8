#pragma once

// Screen comparison for tests: the expected screen as text rows, attribute
// runs marked with a small legend, failures naming the row with expected and
// actual text.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace crew {

// The text of `row` from `column` on, `length` characters (to the end when -1).
std::string screen_text(const Screen& s, int row, int column = 1, int length = -1);

// One character per cell of `row` from `column`: the legend's letter for the
// cell's attribute byte, '?' for an attribute not in the legend. A blank cell
// is '.' whatever its attribute unless `blanks_count` is true.
std::string attr_map(const Screen& s, int row, const std::map<std::uint8_t, char>& legend,
                     int column = 1, int length = -1, bool blanks_count = false);

// Checks rows of text: each expected row is compared with the screen's row
// (trailing blanks ignored); a failure names the row and shows both.
::testing::AssertionResult rows_are(const Screen& s, int first_row,
                                    const std::vector<std::string>& expected);

// Checks a block of screen rows from `first_row`, written in the manner of
// neovim's screen tests: one line of `block` a row (a leading newline is
// dropped, so a raw string can start on the next line), trailing blanks
// ignored. A run written "{x:text}" must show `text` in the attribute that
// `legend` gives for the letter x; every other character that is not a blank
// must show the attribute that `legend` gives for '.', when it gives one.
// A failure names each row that differs, with the expected and actual text
// and the attributes marked the same way.
//
//   screen_is(s, 4, R"(
//   {h:E}mployee job assignments
//   )", {{'h', attr_of(14)}, {'.', attr_of(7)}})
::testing::AssertionResult screen_is(const Screen& s, int first_row, std::string_view block,
                                     const std::map<char, std::uint8_t>& legend = {});

// The attribute byte for a foreground on a background (blink from 16 up).
std::uint8_t attr_of(int fg, int bg = 0);

}  // namespace crew
