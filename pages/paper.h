#pragma once

#include <string_view>

namespace crew::pages {

// Vertical distances on the paper are counted in 1/216 inch, the finest line
// feed of the printer (1/8 inch is 27 units, 1/6 inch 36); one unit is 1/3 point.
inline constexpr int kUnitsPerInch = 216;

// Characters stand at 10 per inch; the carriage holds 80 of them (8 inches).
inline constexpr int kColumnsPerInch = 10;
inline constexpr int kCarriageColumns = 80;

// The height of one line of print: the 9 dots of the print head, 1/8 inch.
inline constexpr int kHeadHeight = 27;

// A sheet of the paper in the printer. The printer feeds continuous paper,
// one sheet after another; the top-of-form position (where the first line of
// each sheet is printed) lies `top_of_form` below the sheet's top edge, and
// the 80-column carriage is centred on the sheet.
struct Paper {
  std::string_view name;
  double width_pt;   // width in points (1/72 inch)
  double height_pt;  // height in points
  int length;        // height in 1/216 inch, the distance from one sheet to the next
  int top_of_form;   // in 1/216 inch below the top edge

  // The distance in points from the sheet's left edge to column 1.
  double left_pt() const { return (width_pt - kCarriageColumns * 72.0 / kColumnsPerInch) / 2; }
};

// US letter, 8.5 by 11 inches: the paper the printer was set up for.
inline constexpr Paper kLetter{"letter", 612.0, 792.0, 11 * kUnitsPerInch, kUnitsPerInch / 4};
// A4, 210 by 297 mm.
inline constexpr Paper kA4{"A4", 595.2756, 841.8898, 2526, kUnitsPerInch / 4};

}  // namespace crew::pages
