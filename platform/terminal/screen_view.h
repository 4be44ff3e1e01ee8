#pragma once

#include "platform/screen.h"

namespace crew {

// How the 25x80 screen stands on a terminal of another size. A larger
// terminal shows it whole in its middle. A terminal of 24 rows (and 80
// columns or more) shows 24 of its rows, one of rows 1 to 24 left out, never
// the cursor's row, and row 25, the key prompt, always in view: the lowest
// row that holds nothing (no character, no bar of colour), so that nothing
// is lost; when every row holds something, the first (the top edge of a
// box), or the second when the cursor is on the first, and then a mark in
// the last column of the row after the gap says that a row above it is out
// of view. A smaller terminal shows no screen: the notice says the size
// needed.
struct ScreenView {
  static constexpr int kLeastRows = 24;
  static constexpr int kLeastColumns = 80;
  // The mark of a row out of view: code page 437's arrow up.
  static constexpr unsigned char kMark = 24;

  bool fits = true;     // the terminal can show the screen
  int rows = 25;        // terminal rows the screen takes: 25, or 24
  int left_out = 0;     // the screen row not shown, 0 when none
  bool marked = false;  // the row left out holds something: the mark shows
  int row_offset = 0;   // terminal rows above the screen
  int column_offset = 0;

  // The screen row shown on terminal row t (1 to rows) of the view.
  int screen_row(int t) const { return left_out != 0 && t >= left_out ? t + 1 : t; }
  // The row of the view that shows screen row r (the row after the gap for
  // the row left out).
  int view_row(int r) const { return left_out != 0 && r > left_out ? r - 1 : r; }

  bool operator==(const ScreenView&) const = default;
};

// The view of `screen` on a terminal of `lines` by `columns`.
ScreenView screen_view(int lines, int columns, const Screen& screen);

}  // namespace crew
