/*
 * Plays a program's terminal output onto a grid of cells, then compares that grid with the frame
 * it should show. Feeding bytes moves a cursor and stamps the current pen and character set on
 * each cell written, and both outlast a call. Output that is not understood, and a scroll, are
 * recorded rather than raised, and surface as text when the comparison runs, which is therefore
 * done after the bytes are fed.
 */
#include "tests/support/terminal_model.h"

#include <algorithm>
#include <cctype>

namespace crew {

// Each step returns an index past what it consumed, so the loop ends. No partial sequence is kept
// between calls: one split over two calls is recorded as a problem.
void TerminalModel::feed(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
}

std::size_t TerminalModel::step(const std::string& b, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(b[i]);
  if (c == '\r') {
    column_ = 1;
    return i + 1;
  }
  // Keeps the column, as a bare line feed does. On the last row the cells stay put and only the
  // flag tells of the scroll.
  if (c == '\n') {
    if (row_ == rows_) scrolled_ = true;
    row_ = std::min(row_ + 1, rows_);
    return i + 1;
  }
  if (c == '\b') {
    column_ = std::max(column_ - 1, 1);
    return i + 1;
  }
  // The set "0" turns line drawing on, any other turns it off. Letters are stored as sent, with
  // the flag beside them.
  if (c == 0x1b && i + 2 < b.size() && b[i + 1] == '(') {
    alt_ = b[i + 2] == '0';
    return i + 3;
  }
  if (c == 0x1b && i + 1 < b.size() && b[i + 1] == '[') return csi(b, i + 2);
  if (c < 32) {
    problems_.push_back("control byte " + std::to_string(c));
    return i + 1;
  }
  // The lead byte gives the length of a UTF-8 character: 0xE2 means 3 bytes, which fill one cell.
  std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  put(b.substr(i, n));
  return i + n;
}

void TerminalModel::put(const std::string& text) {
  Shown& s = cell(row_, column_);
  s.text = text;
  s.line_drawing = alt_;
  s.pen = pen_;
  // With wrapping off, the cursor stays in the last column and the next character overwrites it.
  if (column_ < columns_) {
    ++column_;
  } else if (wrap_) {
    column_ = 1;
    if (row_ == rows_) scrolled_ = true;
    row_ = std::min(row_ + 1, rows_);
  }
}

std::size_t TerminalModel::csi(const std::string& b, std::size_t i) {
  bool private_mode = i < b.size() && b[i] == '?';
  if (private_mode) ++i;
  std::vector<int> p;
  std::string number;
  while (i < b.size() && (std::isdigit(static_cast<unsigned char>(b[i])) || b[i] == ';')) {
    if (b[i] == ';') {
      p.push_back(number.empty() ? 0 : std::stoi(number));
      number.clear();
    } else {
      number.push_back(b[i]);
    }
    ++i;
  }
  // Pushed even when no digits came, so p[0] and p.back() exist: "5;10" gives 5 and 10, nothing
  // gives 0.
  p.push_back(number.empty() ? 0 : std::stoi(number));
  if (i >= b.size()) {
    problems_.push_back("a sequence cut off");
    return i;
  }
  const char f = b[i];
  // A missing or zero parameter counts as 1.
  const int n = std::max(p[0], 1);
  if (private_mode) {
    const bool on = f == 'h';
    if (p.back() == 25) cursor_visible_ = on;
    if (p.back() == 7) wrap_ = on;
    return i + 1;
  }
  switch (f) {
    case 'H':
      row_ = n;
      column_ = p.size() > 1 ? std::max(p[1], 1) : 1;
      break;
    case 'd':
      row_ = n;
      break;
    case 'G':
      column_ = n;
      break;
    case 'A':
      row_ = std::max(row_ - n, 1);
      break;
    case 'B':
      row_ = std::min(row_ + n, rows_);
      break;
    case 'C':
      column_ = std::min(column_ + n, columns_);
      break;
    case 'D':
      column_ = std::max(column_ - n, 1);
      break;
    case 'K':
      for (int c = column_; c <= columns_; ++c) erase(row_, c);
      break;
    case 'J':
      for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= columns_; ++c) erase(r, c);
      }
      break;
    case '@':
      // Copies from the right so that no cell is overwritten before it is read: with 80 columns,
      // the cursor at 5 and n = 2, 80 takes 78 and 7 takes 5, then 5 and 6 are erased.
      for (int c = columns_; c >= column_ + n; --c) cell(row_, c) = at(row_, c - n);
      for (int c = column_; c < column_ + n && c <= columns_; ++c) erase(row_, c);
      break;
    case 'm':
      for (std::size_t k = 0; k < p.size(); ++k) sgr(p[k]);
      break;
    default:
      problems_.push_back(std::string("sequence not understood: ") + f);
  }
  return i + 1;
}

void TerminalModel::sgr(int v) {
  if (v == 0) pen_ = Pen{};
  if (v == 1) pen_.bold = true;
  if (v == 5) pen_.blink = true;
  if (v == 7) pen_.reverse = true;
  if (v >= 30 && v <= 37) pen_.fg = static_cast<std::uint8_t>(v - 30);
  // Bright colours follow the first eight: 91 gives 9.
  if (v >= 90 && v <= 97) pen_.fg = static_cast<std::uint8_t>(v - 82);
  if (v >= 40 && v <= 47) pen_.bg = static_cast<std::uint8_t>(v - 40);
}

void TerminalModel::erase(int row, int column) {
  Shown& s = cell(row, column);
  s = Shown{};
  // The erased cell keeps the pen's background only when bce is set.
  s.pen.bg = bce ? pen_.bg : Pen::kDefault;
}

std::vector<std::string> differences(const TerminalModel& term, const Frame& frame,
                                     const std::array<Glyph, 256>& glyphs, int rows, int row_offset,
                                     int column_offset) {
  std::vector<std::string> out = term.problems();
  // Recorded problems count towards the limit of five, so enough of them leave the cells
  // uncompared.
  for (int r = 1; r <= rows && out.size() < 5; ++r) {
    for (int c = 1; c <= 80 && out.size() < 5; ++c) {
      // Cells lie row by row, 80 to a row: row 2, column 3 is index 82.
      const std::uint32_t key = frame.cells[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
      const Glyph& want = glyphs[key & 0xFF];
      const TerminalModel::Shown& got = term.at(r + row_offset, c + column_offset);
      const bool blank = want.text == " " && !want.line_drawing;
      // Built with the wanted cell's own low byte, since text and line drawing are compared
      // separately.
      const std::uint32_t shown_key =
          cell_key(static_cast<std::uint8_t>(key & 0xFF), got.pen, blank);
      if (got.text != want.text || got.line_drawing != want.line_drawing || shown_key != key) {
        const Pen pen = pen_of_code(static_cast<std::uint16_t>(key >> 8));
        auto look = [](const Pen& p) {
          return "colours " + std::to_string(p.fg) + " on " + std::to_string(p.bg) +
                 (p.bold ? " bold" : "") + (p.blink ? " blink" : "") +
                 (p.reverse ? " reverse" : "");
        };
        out.push_back("row " + std::to_string(r) + " column " + std::to_string(c) + " shows '" +
                      got.text + "' in " + look(got.pen) + ", not '" + want.text + "' in " +
                      look(pen));
      }
    }
  }
  if (term.scrolled()) out.push_back("the screen scrolled");
  // A hidden cursor's position matters too when the frame asks for it to be placed.
  if ((frame.cursor_visible || frame.place_cursor) &&
      (term.row() != frame.cursor_row + row_offset ||
       term.column() != frame.cursor_column + column_offset)) {
    out.push_back("the cursor at row " + std::to_string(term.row()) + " column " +
                  std::to_string(term.column()));
  }
  if (frame.cursor_visible && !term.cursor_visible()) out.push_back("the cursor hidden");
  return out;
}

}  // namespace crew
