#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crew {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One character cell: a code-page-437 byte and a PC attribute byte
// (bits 0-3 foreground 0-15, bits 4-6 background 0-7, bit 7 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;

  int foreground() const { return attr & 0x0F; }
  int background() const { return (attr >> 4) & 0x07; }
  bool blink() const { return (attr & 0x80) != 0; }
  bool operator==(const Cell&) const = default;
};

// The 25x80 text screen as a plain value: what the programs draw, with the
// console behaviours they rely on. It never touches a terminal; a renderer
// shows it. Rows and columns count from 1.
class Screen {
 public:
  Screen();

  // Writes one character at the cursor in the current colours and advances
  // the cursor; a character written in column 80 moves the cursor to column 1
  // of the next row at once.
  void put(std::uint8_t ch);
  // Writes each byte of `text` as put() does.
  void write(std::string_view text);
  // Moves the cursor to column 1 of the next row. Moving down from row 24 or 25
  // scrolls rows 1 to 24 up by one, blanks row 24 and leaves the cursor on row 24.
  void line_end();
  // Writes blanks up to column c - 1; when the cursor is already beyond column
  // c, a line end comes first.
  void tab(int column);
  // Blanks all 25 rows in the current colours; cursor to (1, 1).
  void clear();
  // Moves the cursor. REQUIRES: 1 <= row <= 25, 1 <= column <= 80.
  void locate(int row, int column);
  // Sets the foreground (0-31; 16 and above blink the colour value - 16),
  // leaving the background as it is.
  void set_foreground(int fg);
  // Sets both colours; only the lowest three bits of the background take effect.
  void set_colors(int fg, int bg);

  int row() const { return row_; }
  int column() const { return column_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  // The attribute byte that the next character written gets.
  std::uint8_t current_attr() const;

  const Cell& cell(int row, int column) const;
  // The 80 characters of a row as bytes.
  std::string row_text(int row) const;
  // A readable dump of the whole screen (for test failures).
  std::string dump() const;
  // Increases on every change; renderers use it to see that something changed.
  std::uint64_t version() const { return version_; }

  bool operator==(const Screen& other) const { return cells_ == other.cells_; }

  // Takes the cells, the cursor and the colours of `kept` (a copy made
  // before), as one more change of this screen.
  void restore(const Screen& kept);

 private:
  void scroll_up();

  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace crew
