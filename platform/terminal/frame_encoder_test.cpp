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

// The terminal shows `frame`, cell by cell, and its cursor.
void expect_shows(const TerminalModel& term, const Frame& frame, const std::array<Glyph, 256>& g,
                  const std::string& what) {
  const std::vector<std::string> wrong = differences(term, frame, g);
  ASSERT_TRUE(wrong.empty()) << what << ": " << wrong.front();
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
  const std::array<Glyph, 256> glyphs = test_glyphs();
  const std::uint8_t letters[] = {' ', 'A', 'B', 'Q', 130, 201, 205};
  const Pen pens[] = {{7, 0},
                      {14, 0},
                      {15, 1},
                      {4, 1, false, true},
                      {7, 0, true},
                      {0, 7},
                      {Pen::kDefault, Pen::kDefault, false, false, true}};
  for (const auto& c : cases) {
    std::mt19937 random(13);
    FrameEncoder encoder(c.caps, glyphs);
    TerminalModel term;
    term.bce = c.caps.bce;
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
        const int row = 1 + any(25);
        int column = 1 + any(80);
        const Pen& pen = pens[static_cast<std::size_t>(any(7))];
        for (int n = 1 + any(12); n > 0 && column <= 80; --n, ++column) {
          const std::uint8_t g = letters[any(7)];
          frame.cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)] =
              cell_key(g, pen, glyphs[g].text == " ");
        }
      }
      frame.cursor_row = 1 + any(25);
      frame.cursor_column = 1 + any(80);
      frame.cursor_visible = any(3) == 0;
      frame.place_cursor = any(2) == 0;
      if (f == 45) encoder.forget();
      std::string out;
      encoder.encode(frame, out);
      term.feed(out);
      expect_shows(term, frame, glyphs, std::string(c.name) + " frame " + std::to_string(f));
      std::string again;
      encoder.encode(frame, again);
      EXPECT_EQ(again, "") << c.name << " frame " << f << ": the same frame twice";
    }
  }
}

}  // namespace
}  // namespace crew
