#include "platform/terminal/frame_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace crew {
namespace {

// An xterm as its terminfo description has it.
TerminalCapabilities xterm() {
  TerminalCapabilities t;
  t.cup = ParamSequence("\x1b[%i%p1%d;%p2%dH", 2);
  t.hpa = ParamSequence("\x1b[%i%p1%dG", 1);
  t.vpa = ParamSequence("\x1b[%i%p1%dd", 1);
  t.cuf = ParamSequence("\x1b[%p1%dC", 1);
  t.cub = ParamSequence("\x1b[%p1%dD", 1);
  t.cud = ParamSequence("\x1b[%p1%dB", 1);
  t.cuu = ParamSequence("\x1b[%p1%dA", 1);
  t.cuf1 = "\x1b[C";
  t.cub1 = "\b";
  t.cud1 = "\n";
  t.cuu1 = "\x1b[A";
  t.cr = "\r";
  t.home = "\x1b[H";
  t.clear = "\x1b[H\x1b[2J";
  t.el = "\x1b[K";
  t.bce = true;
  t.am = true;
  t.rmam = "\x1b[?7l";
  t.smam = "\x1b[?7h";
  t.ich = ParamSequence("\x1b[%p1%d@", 1);
  t.sgr0 = "\x1b(B\x1b[m";
  t.bold = "\x1b[1m";
  t.blink = "\x1b[5m";
  t.rev = "\x1b[7m";
  for (int c = 0; c < 16; ++c) {
    t.foreground[c] = "\x1b[" + std::to_string(c < 8 ? 30 + c : 82 + c) + "m";
    if (c < 8) t.background[c] = "\x1b[" + std::to_string(40 + c) + "m";
  }
  t.joinable_sgr = true;
  t.smacs = "\x1b(0";
  t.rmacs = "\x1b(B";
  t.civis = "\x1b[?25l";
  t.cnorm = "\x1b[?12l\x1b[?25h";
  return t;
}

// The terminals the encoder must serve besides: without erasing in the
// background colour and without the wrap switch (as tmux's description), with
// attribute sequences that cannot be joined, with only the cursor address for
// moving.
TerminalCapabilities without_bce() {
  TerminalCapabilities t = xterm();
  t.bce = false;
  t.rmam.clear();
  t.smam.clear();
  return t;
}
TerminalCapabilities unjoinable() {
  TerminalCapabilities t = xterm();
  t.joinable_sgr = false;
  t.rmam.clear();
  t.ich = ParamSequence();
  t.ich1 = "\x1b[@";
  return t;
}
TerminalCapabilities bare() {
  TerminalCapabilities t = xterm();
  t.hpa = t.vpa = t.cuf = t.cub = t.cud = t.cuu = ParamSequence();
  t.cuf1 = t.cub1 = t.cud1 = t.cuu1 = t.cr = t.home = t.el = t.clear = std::string();
  return t;
}

// Glyphs 0-255: blanks, letters, line-drawing letters (200-255).
std::array<Glyph, 256> test_glyphs() {
  std::array<Glyph, 256> g;
  for (int b = 0; b < 256; ++b) {
    auto& glyph = g[static_cast<std::size_t>(b)];
    if (b >= 'A' && b <= 'Z') {
      glyph.text = std::string(1, static_cast<char>(b));
    } else if (b == 130) {
      glyph.text = "\xC3\xA9";  // é
    } else if (b >= 200) {
      glyph.text = std::string(1, static_cast<char>('j' + b % 10));
      glyph.line_drawing = true;
    } else {
      glyph.text = " ";
    }
  }
  return g;
}

// A terminal as the tests see it: the sequences the encoder sends, carried
// out on a grid of 25x80 or the size given. Writing the last column wraps at
// once (the strict form), so that a write that would scroll is caught.
class TestTerminal {
 public:
  explicit TestTerminal(int rows = 25, int columns = 80)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

  struct Shown {
    std::string text = " ";
    bool line_drawing = false;
    Pen pen;
  };

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }
  const Shown& at(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool scrolled() const { return scrolled_; }

 private:
  std::size_t step(const std::string& b, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == '\r') {
      column_ = 1;
      return i + 1;
    }
    if (c == '\n') {
      if (row_ == rows_) scrolled_ = true;
      row_ = std::min(row_ + 1, rows_);
      return i + 1;
    }
    if (c == '\b') {
      column_ = std::max(column_ - 1, 1);
      return i + 1;
    }
    if (c == 0x1b && b[i + 1] == '(') {
      alt_ = b[i + 2] == '0';
      return i + 3;
    }
    if (c == 0x1b && b[i + 1] == '[') return csi(b, i + 2);
    EXPECT_GE(c, 32) << "control byte " << int(c);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    put(b.substr(i, n));
    return i + n;
  }

  void put(const std::string& text) {
    Shown& s = cell(row_, column_);
    s.text = text;
    s.line_drawing = alt_;
    s.pen = pen_;
    if (column_ < columns_) {
      ++column_;
    } else if (wrap_) {
      column_ = 1;
      if (row_ == rows_) scrolled_ = true;
      row_ = std::min(row_ + 1, rows_);
    }
  }

  std::size_t csi(const std::string& b, std::size_t i) {
    bool private_mode = b[i] == '?';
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
    p.push_back(number.empty() ? 0 : std::stoi(number));
    const char f = b[i];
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
        for (int c = columns_; c >= column_ + n; --c) cell(row_, c) = at(row_, c - n);
        for (int c = column_; c < column_ + n && c <= columns_; ++c) erase(row_, c);
        break;
      case 'm':
        for (std::size_t k = 0; k < p.size(); ++k) sgr(p[k]);
        break;
      default:
        ADD_FAILURE() << "sequence not understood: " << f;
    }
    return i + 1;
  }

  void sgr(int v) {
    if (v == 0) pen_ = Pen{};
    if (v == 1) pen_.bold = true;
    if (v == 5) pen_.blink = true;
    if (v == 7) pen_.reverse = true;
    if (v >= 30 && v <= 37) pen_.fg = static_cast<std::uint8_t>(v - 30);
    if (v >= 90 && v <= 97) pen_.fg = static_cast<std::uint8_t>(v - 82);
    if (v >= 40 && v <= 47) pen_.bg = static_cast<std::uint8_t>(v - 40);
  }

  Shown& cell(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }

  void erase(int row, int column) {
    Shown& s = cell(row, column);
    s = Shown{};
    s.pen.bg = bce_ ? pen_.bg : Pen::kDefault;
  }

 public:
  bool bce_ = true;

 private:
  int rows_;
  int columns_;
  std::vector<Shown> cells_;
  int row_ = 1;
  int column_ = 1;
  Pen pen_;
  bool alt_ = false;
  bool wrap_ = true;
  bool cursor_visible_ = true;
  bool scrolled_ = false;
};

// The terminal shows `frame`, cell by cell, and its cursor: its first
// `rows` rows from (row_offset + 1, column_offset + 1).
void expect_shows(const TestTerminal& term, const Frame& frame, const std::array<Glyph, 256>& g,
                  const std::string& what, int rows = 25, int row_offset = 0,
                  int column_offset = 0) {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const std::uint32_t key = frame.cells[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
      const Glyph& want = g[key & 0xFF];
      const TestTerminal::Shown& got = term.at(r + row_offset, c + column_offset);
      const bool blank = want.text == " " && !want.line_drawing;
      std::uint32_t shown_key = cell_key(static_cast<std::uint8_t>(key & 0xFF), got.pen, blank);
      ASSERT_TRUE(got.text == want.text && got.line_drawing == want.line_drawing &&
                  shown_key == key)
          << what << ": row " << r << " column " << c << " shows '" << got.text << "'";
    }
  }
  ASSERT_FALSE(term.scrolled()) << what;
  if (frame.cursor_visible || frame.place_cursor) {
    EXPECT_EQ(term.row(), frame.cursor_row + row_offset) << what;
    EXPECT_EQ(term.column(), frame.cursor_column + column_offset) << what;
  }
  if (frame.cursor_visible) {
    EXPECT_TRUE(term.cursor_visible()) << what;
  }
}

// Sixty frames as the programs make them, each checked on the terminal: the
// frame's first `rows` rows placed at the offsets on a terminal of the size
// given.
void every_frame_shown(const std::string& name, const TerminalCapabilities& caps,
                       int terminal_rows = 25, int terminal_columns = 80, int rows = 25,
                       int row_offset = 0, int column_offset = 0) {
  const std::array<Glyph, 256> glyphs = test_glyphs();
  const std::uint8_t letters[] = {' ', 'A', 'B', 'Q', 130, 201, 205};
  const Pen pens[] = {{7, 0},
                      {14, 0},
                      {15, 1},
                      {4, 1, false, true},
                      {7, 0, true},
                      {0, 7},
                      {Pen::kDefault, Pen::kDefault, false, false, true}};
  std::mt19937 random(13);
  FrameEncoder encoder(caps, glyphs);
  encoder.place(rows, row_offset, column_offset, terminal_rows, terminal_columns);
  TestTerminal term(terminal_rows, terminal_columns);
  term.bce_ = caps.bce;
  Frame frame;
  auto any = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int f = 0; f < 60; ++f) {
    // Screens as the programs make them: runs of text in one pen over a
    // blank background, rows that change a little from frame to frame, and
    // now and then a fresh screen.
    if (f % 20 == 0) {
      const Pen& background = pens[any(3)];
      for (auto& key : frame.cells) key = cell_key(' ', background, true);
    }
    for (int run = any(30); run > 0; --run) {
      const int row = 1 + any(rows);
      int column = 1 + any(80);
      const Pen& pen = pens[static_cast<std::size_t>(any(7))];
      for (int n = 1 + any(12); n > 0 && column <= 80; --n, ++column) {
        const std::uint8_t g = letters[any(7)];
        frame.cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)] =
            cell_key(g, pen, glyphs[g].text == " ");
      }
    }
    frame.cursor_row = 1 + any(rows);
    frame.cursor_column = 1 + any(80);
    frame.cursor_visible = any(3) == 0;
    frame.place_cursor = any(2) == 0;
    if (f == 45) encoder.forget();
    std::string out;
    encoder.encode(frame, out);
    term.feed(out);
    expect_shows(term, frame, glyphs, name + " frame " + std::to_string(f), rows, row_offset,
                 column_offset);
    for (int r = 1; r <= terminal_rows; ++r) {
      for (int c = 1; c <= terminal_columns; ++c) {
        const bool inside = r > row_offset && r <= row_offset + rows && c > column_offset &&
                            c <= column_offset + 80;
        if (!inside) {
          ASSERT_EQ(term.at(r, c).text, " ") << name << " frame " << f << ": written beside the "
                                             << "frame at row " << r << " column " << c;
        }
      }
    }
    std::string again;
    encoder.encode(frame, again);
    EXPECT_EQ(again, "") << name << " frame " << f << ": the same frame twice";
  }
}

TEST(FrameEncoder, EveryFrameIsShownOnEveryKindOfTerminal) {
  static const struct {
    const char* name;
    TerminalCapabilities caps;
  } cases[] = {
      {"xterm", xterm()},
      {"without bce", without_bce()},
      {"unjoinable", unjoinable()},
      {"bare", bare()},
  };
  for (const auto& c : cases) every_frame_shown(c.name, c.caps);
}

// On a terminal of another size the frame stands where it is placed: 24
// rows of it on a terminal of 24, the whole of it in the middle of a larger
// one; nothing is written beside it and nothing scrolls.
TEST(FrameEncoder, EveryFrameIsShownInItsPlaceOnATerminalOfAnotherSize) {
  static const struct {
    const char* name;
    int terminal_rows, terminal_columns, rows, row_offset, column_offset;
  } places[] = {
      {"24 rows of 80x24", 24, 80, 24, 0, 0},
      {"centred on 120x40", 40, 120, 25, 7, 20},
      {"24 rows centred on 100x24", 24, 100, 24, 0, 10},
      {"in the top left of 81x26", 26, 81, 25, 0, 0},
  };
  for (const auto& p : places) {
    for (const auto& caps : {xterm(), without_bce(), unjoinable(), bare()}) {
      every_frame_shown(p.name, caps, p.terminal_rows, p.terminal_columns, p.rows, p.row_offset,
                        p.column_offset);
    }
  }
}

}  // namespace
}  // namespace crew
