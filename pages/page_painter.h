#pragma once

#include <cairo.h>

#include "pages/page_layout.h"
#include "pages/paper.h"
#include "pages/printer_font.h"

namespace crew::pages {

// The width of one column in points: 10 characters per inch.
inline constexpr double kColumnPt = 72.0 / kColumnsPerInch;
// The print head is 9 points high (1/8 inch); the baseline lies 7 points
// below its top edge, with 2 points for the descenders, as on the 9-dot head.
inline constexpr double kHeadPt = 9.0;
inline constexpr double kBaselinePt = 7.0;

// Draws one sheet in points, its top left corner at the origin of `cr`, in
// black on whatever is there. Every character stands in its own column,
// double width ones stretched over two; the characters are real text (the
// Unicode of their PC glyph), so the PDF can be searched and copied from.
// Underlined runs get a line under every character, blanks included.
void paint_page(cairo_t* cr, const Page& page, const Paper& paper, const PrinterFont& font);

}  // namespace crew::pages
