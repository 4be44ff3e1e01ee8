/*
 * Checks how PC colours and attribute bytes become curses colours, colour pairs and cell
 * attributes. No test starts curses: its header only supplies the COLOR_ constants. The colour
 * tests build on each other, since the pair test takes curses_color() as given and the look test
 * takes color_pair() as given, so a wrong colour order can fail several of them. The monochrome
 * look is tested against a fixed base, and finding that base is tested apart, on screens filled
 * through the drawing calls.
 */
#include "platform/terminal/cell_style.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/support/screen_match.h"

namespace crew {
namespace {

TEST(CellStyle, PcColoursInCursesOrder) {
  // Indexed by PC colour. Entry 6 is brown, for which curses has only COLOR_YELLOW; entry 12 is 8
  // + 4, bright red, hence COLOR_RED + 8.
  const short expected[16] = {
      COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,      COLOR_CYAN,
      COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,     COLOR_WHITE,  // brown, light grey
      COLOR_BLACK + 8, COLOR_BLUE + 8,    COLOR_GREEN + 8,  COLOR_CYAN + 8,
      COLOR_RED + 8,   COLOR_MAGENTA + 8, COLOR_YELLOW + 8, COLOR_WHITE + 8,
  };
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(curses_color(pc), expected[pc]) << "PC colour " << pc;
}

TEST(CellStyle, ChoosingTheColourMode) {
  // The edges matter here: sixteen colours need 16 x 8 = 128 pairs, so 127 falls back to eight
  // colours, and 32 pairs are short of the 8 x 8 = 64 that eight colours need. The last row shows
  // that no_color beats a fully capable terminal.
  static const struct {
    bool no_color;
    bool has_colors;
    int colors;
    int pairs;
    ColorMode mode;
  } cases[] = {
      {false, true, 256, 65536, ColorMode::kColor16},
      {false, true, 16, 256, ColorMode::kColor16},
      {false, true, 8, 64, ColorMode::kColor8},
      {false, true, 16, 64, ColorMode::kColor8},
      {false, true, 88, 127, ColorMode::kColor8},
      {false, true, 8, 32, ColorMode::kMonochrome},
      {false, false, 0, 0, ColorMode::kMonochrome},
      {true, true, 256, 65536, ColorMode::kMonochrome},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_color_mode(c.no_color, c.has_colors, c.colors, c.pairs), c.mode)
        << "no_color " << c.no_color << " colours " << c.colors << " pairs " << c.pairs;
  }
}

TEST(CellStyle, EveryCombinationHasItsOwnPair) {
  for (ColorMode mode : {ColorMode::kColor8, ColorMode::kColor16}) {
    // With eight colours, foregrounds 8-15 share pairs with 0-7 and would be reported as used
    // twice.
    int fg_count = mode == ColorMode::kColor16 ? 16 : 8;
    std::set<short> used;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < fg_count; ++fg) {
        short pair = color_pair(fg, bg, mode);
        SCOPED_TRACE("fg " + std::to_string(fg) + " bg " + std::to_string(bg));
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, pair_count(mode));
        EXPECT_TRUE(used.insert(pair).second) << "pair " << pair << " used twice";
        EXPECT_EQ(pair_colors(pair, mode), (PairColors{curses_color(fg), curses_color(bg)}));
      }
    }
    // The pairs are distinct and in range, so a full set (64 or 128) also proves that no pair
    // number is left unused.
    EXPECT_EQ(static_cast<int>(used.size()), pair_count(mode));
    EXPECT_EQ(color_pair(7, 0, mode), 0) << "light grey on black is the default pair";
  }
}

TEST(CellStyle, EightColoursShowBrightAsBold) {
  EXPECT_EQ(color_pair(12, 1, ColorMode::kColor8), color_pair(4, 1, ColorMode::kColor8));
  EXPECT_NE(color_pair(12, 1, ColorMode::kColor16), color_pair(4, 1, ColorMode::kColor16));
  // The brightness is lost on the way back: 15 gives COLOR_WHITE, not COLOR_WHITE + 8, and only
  // the bold attribute can carry it.
  EXPECT_EQ(pair_colors(color_pair(15, 0, ColorMode::kColor8), ColorMode::kColor8),
            (PairColors{COLOR_WHITE, COLOR_BLACK}));
}

TEST(CellStyle, LookInColour) {
  static const struct {
    int fg, bg;
    bool blink;
    ColorMode mode;
    bool bold;
  } cases[] = {
      {7, 0, false, ColorMode::kColor16, false}, {15, 1, false, ColorMode::kColor16, false},
      {15, 1, false, ColorMode::kColor8, true},  {8, 0, false, ColorMode::kColor8, true},
      {6, 4, false, ColorMode::kColor8, false},  {14, 1, true, ColorMode::kColor8, true},
      {14, 1, true, ColorMode::kColor16, false},
  };
  for (const auto& c : cases) {
    // Blink travels as 16 added to the foreground, so 14 with blink is passed to attr_of() as 30.
    Cell cell{'A', static_cast<std::uint8_t>(attr_of(c.fg + (c.blink ? 16 : 0), c.bg))};
    CellLook look = cell_look(cell, c.mode, MonoBase{}, true);
    SCOPED_TRACE("fg " + std::to_string(c.fg) + " bg " + std::to_string(c.bg));
    EXPECT_EQ(look.pair, color_pair(c.fg, c.bg, c.mode));
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.blink, c.blink);
    // Most cases differ from MonoBase{} (7 on 0), yet none may be reversed: the base has no effect
    // in colour modes.
    EXPECT_FALSE(look.reverse);
  }
}

TEST(CellStyle, LookInMonochrome) {
  const MonoBase base{14, 1};  // yellow text on blue is this screen's normal
  // The pair is 0 throughout. In the last case background 7 turns reverse on and the blink turns
  // it off again, so the cell ends up looking like normal text.
  static const struct {
    int fg;  // 16 and up blink
    int bg;
    bool terminal_blinks;
    CellLook look;
  } cases[] = {
      {14, 1, true, {0, false, false, false}},        // normal text
      {15, 1, true, {0, true, false, false}},         // highlight
      {7, 1, true, {0, true, false, false}},          // another foreground is a highlight too
      {14, 7, true, {0, false, false, true}},         // another background
      {15 + 16, 1, true, {0, true, true, false}},     // blinking highlight
      {15 + 16, 1, false, {0, true, false, true}},    // ... where nothing blinks
      {14 + 16, 7, false, {0, false, false, false}},  // blinking on another background, no blink
  };
  for (const auto& c : cases) {
    Cell cell{'A', attr_of(c.fg, c.bg)};
    SCOPED_TRACE("fg " + std::to_string(c.fg) + " bg " + std::to_string(c.bg));
    EXPECT_EQ(cell_look(cell, ColorMode::kMonochrome, base, c.terminal_blinks), c.look);
  }
}

TEST(CellStyle, NormalColoursOfAScreen) {
  Screen s;
  s.set_colors(14, 1);
  s.clear();
  s.write("SCHEDULING RUN");
  s.set_foreground(15);
  s.write("S");
  // Thirteen letters in 14 outweigh the single one in 15.
  EXPECT_EQ(mono_base(s), (MonoBase{14, 1}));

  Screen blank;
  blank.set_colors(2, 4);
  blank.clear();
  EXPECT_EQ(mono_base(blank), (MonoBase{2, 4})) << "a blank screen counts every cell";

  Screen mostly_blank;  // a few highlighted letters do not outweigh the text
  mostly_blank.write("Enter choice");
  mostly_blank.set_foreground(12);
  mostly_blank.write("s");
  EXPECT_EQ(mono_base(mostly_blank), (MonoBase{7, 0}));
}

}  // namespace
}  // namespace crew
