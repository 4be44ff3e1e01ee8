/*
 * Pins down the cursor and colour rules of the screen at its edges: the last column, the two
 * bottom rows, tab stops behind the cursor and colour values beyond their range. Each test draws
 * on a fresh screen and reads back cells, row text and the cursor.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(Screen, CharacterInColumn80MovesToNextRowAtOnce) {
  Screen s;
  s.locate(3, 79);
  s.write("ab");
  EXPECT_EQ(s.cell(3, 79).ch, 'a');
  EXPECT_EQ(s.cell(3, 80).ch, 'b');
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.column(), 1);
  s.line_end();  // a line end after that leaves row 4 empty
  EXPECT_EQ(s.row(), 5);
}

TEST(Screen, MovingDownFromRow24Or25ScrollsRows1To24Only) {
  for (int start : {24, 25}) {
    Screen s;
    s.locate(1, 1);
    s.write("top");
    s.locate(2, 1);
    s.write("second");
    s.locate(25, 1);
    s.write("bottom");
    s.locate(start, 1);
    // Both starts must end alike: row 24 scrolls instead of stepping down to 25, and row 25 moves
    // back up to 24.
    s.line_end();
    EXPECT_EQ(s.row(), 24) << "from row " << start;
    EXPECT_EQ(s.row_text(1).substr(0, 6), "second") << "from row " << start;
    EXPECT_EQ(s.row_text(24), std::string(80, ' ')) << "from row " << start;
    EXPECT_EQ(s.row_text(25).substr(0, 6), "bottom") << "row 25 never scrolls";
  }
}

TEST(Screen, WritingInRow25Column80Scrolls) {
  Screen s;
  s.locate(25, 80);
  // The cell is stored before the line end, and the scroll leaves row 25 alone, so 'x' is still
  // there afterwards.
  s.put('x');
  EXPECT_EQ(s.cell(25, 80).ch, 'x');
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(s.column(), 1);
}

TEST(Screen, TabPadsWithBlanksOrStartsANewLineFirst) {
  Screen s;
  s.set_colors(2, 1);
  s.locate(5, 3);
  s.tab(10);
  EXPECT_EQ(s.row(), 5);
  EXPECT_EQ(s.column(), 10);
  // Padding blanks take the current colours: background 1 shifted left by four, plus foreground 2,
  // is 0x12.
  EXPECT_EQ(s.cell(5, 9).attr, 0x12);
  s.tab(4);
  EXPECT_EQ(s.row(), 6);
  EXPECT_EQ(s.column(), 4);
  s.tab(4);  // already there: nothing happens
  EXPECT_EQ(s.row(), 6);
  EXPECT_EQ(s.column(), 4);
}

TEST(Screen, ClearUsesTheCurrentBackgroundAndForegroundAloneKeepsIt) {
  Screen s;
  s.set_colors(14, 9);  // only the lowest three bits of the background count
  s.clear();
  EXPECT_EQ(s.cell(25, 80).background(), 1);
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.column(), 1);
  // 20 & 15 = 4 with the blink bit set; background 1 must survive from set_colors().
  s.set_foreground(20);  // 16 and above blink colour 4
  s.put('A');
  const Cell& c = s.cell(1, 1);
  EXPECT_EQ(c.foreground(), 4);
  EXPECT_TRUE(c.blink());
  EXPECT_EQ(c.background(), 1);
}

}  // namespace
}  // namespace crew
