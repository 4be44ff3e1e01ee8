#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "platform/terminal/terminal_capabilities.h"

namespace crew {

// How text looks on the terminal: curses colours 0-15 (kDefault: the
// terminal's own, as after everything was switched off) and attributes.
struct Pen {
  static constexpr std::uint8_t kDefault = 16;
  // Only in the look of a blank cell: any colour shows the same.
  static constexpr std::uint8_t kAny = 17;
  std::uint8_t fg = kDefault;
  std::uint8_t bg = kDefault;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

// A pen as a small number (13 bits), and back.
std::uint16_t pen_code(const Pen& pen);
Pen pen_of_code(std::uint16_t code);

// What a blank cell with text in `pen` looks like: its background, or with
// reverse its foreground (with bold and blink, which then show); the rest of
// the pen is kAny or off. Two blanks look alike when these are equal.
Pen blank_look(const Pen& pen);

// What one character of the screen is sent as: its bytes, and whether they
// are from the terminal's line-drawing set. A glyph of a single " " is a
// blank.
struct Glyph {
  std::string text;
  bool line_drawing = false;
};

// One frame: every cell as a key (cell_key()) and the cursor.
struct Frame {
  std::array<std::uint32_t, kScreenRows * kScreenColumns> cells{};
  int cursor_row = 1;  // 1-25
  int cursor_column = 1;
  bool cursor_visible = false;
  // The cursor goes where the screen's cursor is even when it is hidden (a
  // key wait), so that a terminal that cannot hide it shows it there.
  bool place_cursor = false;
};

// The key of a cell: glyph number (0-255) and pen, with a blank's pen as its
// blank_look().
std::uint32_t cell_key(std::uint8_t glyph, const Pen& pen, bool blank);

// Turns frames into the bytes that make the terminal show them. It keeps what
// the terminal shows (cells, cursor, pen, character set) and sends only the
// cells that differ from it, choosing for each the cheapest way there:
// colours and attributes only where they change and as one sequence where the
// terminal allows, cursor movements only where the next cell to send is not
// the next one on the row (a few unchanged cells are sent again when that is
// shorter), erasing the rest of a row when that is shorter than blanks.
class FrameEncoder {
 public:
  // `glyphs` are the glyphs of glyph numbers 0-255.
  FrameEncoder(TerminalCapabilities caps, std::array<Glyph, 256> glyphs);

  // Forgets what the terminal shows: the next frame clears it and sends
  // everything.
  void forget();

  // Where the frame stands on the terminal: its first `rows` rows (25, or
  // 24 on a terminal of 24 rows) from terminal row row_offset + 1 and
  // column column_offset + 1, on a terminal of `terminal_rows` by
  // `terminal_columns`. Forgets what the terminal shows when it changes.
  void place(int rows, int row_offset, int column_offset, int terminal_rows, int terminal_columns);

  // Appends to `out` what turns the terminal's picture into `frame`.
  void encode(const Frame& frame, std::string& out);

  // Appends what leaves the terminal with everything switched off and the
  // normal character set (before another program or curses writes to it).
  void plain_look(std::string& out);

 private:
  static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;
  static constexpr int kCells = kScreenRows * kScreenColumns;

  void clear_screen(const Frame& frame, std::string& out);
  void send_row(const Frame& frame, int row, std::string& out);
  void send_cell(int row, int column, std::uint32_t key, std::string& out);
  void send_lower_right(const Frame& frame, std::string& out);
  void use_pen_for(std::uint32_t key, std::string& out);
  void use_pen(const Pen& pen, std::string& out);
  void use_charset(bool line_drawing, std::string& out);
  void move_to(int row, int column, std::string& out);
  // Appends the cells from `first` to `last - 1` of `row` as they stand, when
  // the terminal already shows them and they need no change of pen or
  // character set; false (and nothing appended) otherwise.
  bool resend(int row, int first, int last, std::string& out) const;
  bool erases_to(const Pen& blank) const;

  TerminalCapabilities caps_;
  std::array<Glyph, 256> glyphs_;
  std::array<bool, 256> blank_glyph_{};
  bool charset_tracked_ = false;  // some glyph is from the line-drawing set
  // The SGR parameters of each colour and attribute.
  std::string joined_fg_[16];
  std::string joined_bg_[8];
  std::string joined_bold_, joined_blink_, joined_reverse_;

  // The placement (place()).
  int rows_ = kScreenRows;
  int row_offset_ = 0;
  int column_offset_ = 0;
  // The frame's last cell is the terminal's lower right corner, where a
  // terminal that wraps after the last column would scroll.
  bool corner_ = true;

  // What the terminal shows; kUnknown where it is not known.
  std::array<std::uint32_t, kCells> shown_{};
  bool fresh_ = true;  // nothing is known: clear first
  int row_ = 0;        // the cursor, 0 when not known
  int column_ = 0;
  bool pen_known_ = false;
  Pen pen_;
  int charset_ = -1;       // 1 line drawing, 0 normal, -1 not known
  int cursor_shown_ = -1;  // 1 shown, 0 hidden, -1 not known

  // Scratch texts: the cursor movements compared, an SGR's parameters.
  std::string candidate_;
  std::string best_;
  std::string params_;
};

}  // namespace crew
