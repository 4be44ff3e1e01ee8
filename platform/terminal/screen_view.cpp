/*
 * Works out how the screen is placed on a terminal: refused, centred, or, one row short, with a
 * row chosen to leave out.
 */
#include "platform/terminal/screen_view.h"

namespace crew {

namespace {

// A row that shows nothing: blanks only, all on one background.
bool holds_nothing(const Screen& s, int row) {
  // Bits 4 to 6 of the attribute; bit 7 is ignored, so 0x70 and 0xF0 count as one background.
  const int background = s.cell(row, 1).attr >> 4 & 7;
  for (int c = 1; c <= kScreenColumns; ++c) {
    const Cell& cell = s.cell(row, c);
    if ((cell.ch != ' ' && cell.ch != 0) || (cell.attr >> 4 & 7) != background) return false;
  }
  return true;
}

}  // namespace

ScreenView screen_view(int lines, int columns, const Screen& screen) {
  ScreenView v;
  if (lines < ScreenView::kLeastRows || columns < ScreenView::kLeastColumns) {
    v.fits = false;
    return v;
  }
  v.column_offset = (columns - kScreenColumns) / 2;
  if (lines >= kScreenRows) {
    v.row_offset = (lines - kScreenRows) / 2;
    return v;
  }
  v.rows = ScreenView::kLeastRows;
  const int cursor = screen.row();
  // Starting above the last row keeps that row in view.
  for (int r = kScreenRows - 1; r >= 1 && v.left_out == 0; --r) {
    if (r != cursor && holds_nothing(screen, r)) v.left_out = r;
  }
  if (v.left_out == 0) {
    v.left_out = cursor == 1 ? 2 : 1;
    v.marked = true;
  }
  return v;
}

}  // namespace crew
