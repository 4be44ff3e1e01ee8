#include "platform/terminal/frame_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/terminal_model.h"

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
    // Colours 0-7 become codes 30-37 and colours 8-15 become 90-97: 8 gives 82 + 8 = 90.
    // Backgrounds are filled in for 0-7 only.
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
  // Leaves only the insertion of one blank. ESC [ @ has no number, which csi() reads as a count of
  // 1.
  t.ich = ParamSequence();
  t.ich1 = "\x1b[@";
  return t;
}
TerminalCapabilities bare() {
  TerminalCapabilities t = xterm();
  t.hpa = t.vpa = t.cuf = t.cub = t.cud = t.cuu = ParamSequence();
  // Moving is left to cup alone, and erasing has no sequence at all; ich, the wrap switch and the
  // attributes stay as in xterm().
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
      // Two bytes for one column, so that a mix-up of bytes and columns moves the rest of the row.
      glyph.text = "\xC3\xA9";  // é
    } else if (b >= 200) {
      // Gives the letters j to s: 201 becomes 'k' and 205 becomes 'o'. The flag is what tells them
      // from ordinary text.
      glyph.text = std::string(1, static_cast<char>('j' + b % 10));
      glyph.line_drawing = true;
    } else {
      glyph.text = " ";
    }
  }
  return g;
}

// The terminal shows `frame`, cell by cell, and its cursor: its first
// `rows` rows from (row_offset + 1, column_offset + 1).
void expect_shows(const TerminalModel& term, const Frame& frame, const std::array<Glyph, 256>& g,
                  const std::string& what, int rows = 25, int row_offset = 0,
                  int column_offset = 0) {
  const std::vector<std::string> wrong =
      differences(term, frame, g, rows, row_offset, column_offset);
  ASSERT_TRUE(wrong.empty()) << what << ": " << wrong.front();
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
  TerminalModel term(terminal_rows, terminal_columns);
  term.bce = caps.bce;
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
