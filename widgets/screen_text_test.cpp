/*
 * Checks the shaping functions by their return values and the drawing functions on a fake screen,
 * reading back characters and colour attributes. The drawing tests share a fixture that sets
 * foreground 7, background 1 and highlight 14 before each test, so the expected attributes are
 * built from these three numbers. Keys come from a script typed in beforehand.
 */
#include "widgets/screen_text.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"
#include "shell/escape.h"
#include "tests/support/screen_match.h"
#include "widgets/screen_key.h"

namespace crew {
namespace {

struct ScreenTextTest : ::testing::Test {
  ScreenTextTest() {
    sh.fgcolor = 7;
    sh.bgcolor = 1;
    sh.hicolor = 14;
    sh.apply_colors();
  }
  // Declared before `sh`, because members are built in order and the shell takes its devices from
  // here.
  FakeDevices fake;
  Shell sh{fake.devices(), ProgramKind::kSchedule};
};

TEST(WrapText, BreaksAtBlanksAndSaysWhenTheTextGoesOn) {
  static const struct {
    const char* text;
    int width, lines;
    std::vector<std::string> wrapped;
  } cases[] = {
      {"one two three", 7, 3, {"one two", "three"}},
      {"one two three", 8, 1, {"one t..."}},
      {"abcdefghij", 4, 3, {"abcd", "efgh", "ij"}},
      {"  lead and  more  ", 40, 2, {"lead and  more"}},
      {"", 10, 2, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap_text(c.text, c.width, c.lines), c.wrapped) << c.text;
}

TEST(ScreenForm, UtfEightInTheScreensCharacterSet) {
  EXPECT_EQ(screen_form("caf\u00e9 \u2550"), "caf\x82 \xcd");
  // The euro sign is not in code page 437 and the byte FF never occurs in UTF-8; each gives one
  // "?".
  EXPECT_EQ(screen_form("\u20ac5 \xff!"), "?5 ?!");
}

TEST(CursorColours, TheScreensColoursTurnedRoundAndAlwaysApart) {
  static const struct {
    int fg, bg, row_fg, row_bg;
  } cases[] = {
      {7, 0, 0, 7},   // light grey on black: black on light grey
      {15, 1, 1, 7},  // white on blue: blue on light grey
      {8, 0, 0, 7},   // dark grey shares black's low bits: light grey behind
      {0, 7, 7, 0},
  };
  for (const auto& c : cases) {
    const RowColours r = cursor_colours(c.fg, c.bg);
    EXPECT_EQ(r.fg, c.row_fg) << c.fg << " on " << c.bg;
    EXPECT_EQ(r.bg, c.row_bg) << c.fg << " on " << c.bg;
  }
}

TEST_F(ScreenTextTest, TheKeyRowNamesEachKeyInTheHighlightColour) {
  const KeyName keys[] = {{"Esc", "back"}, {"s", "save"}, {"\x18\x19", ""}, {"PgUp", "page"}};
  key_row(sh, keys);
  EXPECT_TRUE(screen_is(fake.screen(), 25, "{h:Esc} back  {h:s} save  {h:\x18\x19}  {h:PgUp} page",
                        {{'h', attr_of(14, 1)}, {'.', attr_of(7, 1)}}));
  EXPECT_EQ(fake.screen().row(), 25) << "row 25 never scrolls";
}

TEST_F(ScreenTextTest, TextIsCutBeforeColumn80) {
  put_text(sh, 25, 70, "a long text that does not fit", 40);
  // Columns 70 to 79 hold ten of the 40 columns asked for; the eleventh cell read is column 80,
  // still blank.
  EXPECT_EQ(screen_text(fake.screen(), 25, 70), "a long tex ");
  draw_row(sh, 24, std::string(100, 'x'), true);
  EXPECT_EQ(screen_text(fake.screen(), 24), std::string(79, 'x') + " ");
  EXPECT_EQ(fake.screen().cell(24, 1).attr, attr_of(1, 7)) << "the cursor's colours";
  EXPECT_EQ(fake.screen().cell(1, 1).ch, ' ') << "nothing scrolled";
}

TEST_F(ScreenTextTest, AQuestionIsCentredAndOnlyYMeansYes) {
  fake.keys.type("y").type("n").type("Y");
  EXPECT_TRUE(ask_yes_no(sh, 24, "Leave without saving"));
  EXPECT_FALSE(ask_yes_no(sh, 24, "Leave without saving"));
  EXPECT_TRUE(ask_yes_no(sh, 24, "Leave without saving"));
  fake.keys.type("m");
  // The exception leaves ask_yes_no before it blanks the row, which is why the question can still
  // be read below.
  EXPECT_THROW(ask_yes_no(sh, 24, "Leave without saving"), MenuEscape);
  // " Leave without saving (Y/N) ?" is 28 wide: from column 40 - 14.
  EXPECT_EQ(screen_text(fake.screen(), 24, 26, 28), "Leave without saving (Y/N) ?");
}

}  // namespace
}  // namespace crew
