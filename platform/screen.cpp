/*
 * Keeps a text screen in memory as a grid of cells with a cursor, two colours and a change
 * counter. Text goes through put(), which stamps the current colours on each cell and calls
 * line_end() at the right edge, which scrolls near the bottom. Positions count from 1 but the
 * array from 0, so put() and cell() subtract one.
 */
#include "platform/screen.h"

#include <cstdio>
#include <stdexcept>

namespace crew {

Screen::Screen() { clear(); }

std::uint8_t Screen::current_attr() const {
  int attr = (fg_ & 0x0F) | ((bg_ & 0x07) << 4);
  // Foreground 20 on background 1 gives 4 | 0x10 | 0x80 = 0x94.
  if (fg_ >= 16) attr |= 0x80;
  return static_cast<std::uint8_t>(attr);
}

void Screen::put(std::uint8_t ch) {
  Cell& c = cells_[row_ - 1][column_ - 1];
  c.ch = ch;
  c.attr = current_attr();
  ++version_;
  if (column_ == kScreenColumns) {
    line_end();
  } else {
    ++column_;
  }
}

void Screen::write(std::string_view text) {
  for (char ch : text) put(static_cast<std::uint8_t>(ch));
}

void Screen::line_end() {
  column_ = 1;
  if (row_ >= kScreenRows - 1) {
    scroll_up();
    row_ = kScreenRows - 1;
  } else {
    ++row_;
  }
  ++version_;
}

void Screen::scroll_up() {
  // Row 25 takes no part in the scroll and keeps its text.
  for (int r = 0; r < kScreenRows - 2; ++r) cells_[r] = cells_[r + 1];
  Cell blank{' ', current_attr()};
  blank.attr &= 0x7F;
  cells_[kScreenRows - 2].fill(blank);
}

void Screen::tab(int column) {
  if (column < 1) column = 1;
  // Without this limit the loop below would never end, as put() wraps from column 80 to 1.
  if (column > kScreenColumns) column = kScreenColumns;
  if (column_ > column) line_end();
  while (column_ < column) put(' ');
}

void Screen::clear() {
  Cell blank{' ', static_cast<std::uint8_t>(current_attr() & 0x7F)};
  for (auto& r : cells_) r.fill(blank);
  row_ = 1;
  column_ = 1;
  ++version_;
}

void Screen::locate(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw std::out_of_range("Screen::locate outside the screen");
  }
  row_ = row;
  column_ = column;
  ++version_;
}

void Screen::set_foreground(int fg) { fg_ = fg & 0x1F; }

void Screen::set_colors(int fg, int bg) {
  fg_ = fg & 0x1F;
  bg_ = bg & 0x07;
}

const Cell& Screen::cell(int row, int column) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw std::out_of_range("Screen::cell outside the screen");
  }
  return cells_[row - 1][column - 1];
}

std::string Screen::row_text(int row) const {
  std::string s;
  s.reserve(kScreenColumns);
  for (int c = 1; c <= kScreenColumns; ++c) s.push_back(static_cast<char>(cell(row, c).ch));
  return s;
}

std::string Screen::dump() const {
  std::string s;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string t = row_text(r);
    for (char& ch : t) {
      if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) ch = '?';
    }
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    s += label;
    s += t;
    s += "|\n";
  }
  return s;
}

void Screen::restore(const Screen& kept) {
  // The assignment also copies the version of `kept`, which may be lower. Counting on from this
  // screen's own (57 becomes 58, even if `kept` held 40) keeps the number rising.
  const std::uint64_t version = version_;
  *this = kept;
  version_ = version + 1;
}

}  // namespace crew
