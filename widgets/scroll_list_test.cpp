/*
 * Drives a list with named keys and checks its cursor and first visible entry, then draws a band
 * on a fake screen and compares characters and colours.
 */
#include "widgets/scroll_list.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"
#include "tests/support/screen_match.h"

namespace crew {
namespace {

ScreenKey named(KeyEvent::NoCode k) { return ScreenKey{0, {KeyEvent::Kind::kNoCode, k}}; }

TEST(ScrollList, TheCursorMovesAndTheBandFollowsIt) {
  ScrollList list(5, 4);
  list.resize(10);
  // One list runs through all the steps, so each expected pair starts from the one before; a new
  // step in the middle can shift those after it.
  static const struct {
    KeyEvent::NoCode key;
    int cursor, first;
  } steps[] = {
      {KeyEvent::kDown, 1, 0}, {KeyEvent::kPageDown, 5, 4}, {KeyEvent::kPageDown, 9, 6},
      {KeyEvent::kDown, 9, 6}, {KeyEvent::kUp, 8, 6},       {KeyEvent::kPageUp, 4, 2},
      {KeyEvent::kHome, 0, 0}, {KeyEvent::kUp, 0, 0},       {KeyEvent::kEnd, 9, 6},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(list.navigate(named(s.key)));
    EXPECT_EQ(list.cursor(), s.cursor) << s.key;
    EXPECT_EQ(list.first(), s.first) << s.key;
  }
  EXPECT_FALSE(list.navigate(ScreenKey{'a', {KeyEvent::Kind::kChar, 'a'}}));
  // The cursor was on 9 and falls to the new last entry, 2; three entries fit in four rows, so the
  // band returns to 0.
  list.resize(3);
  EXPECT_EQ(list.cursor(), 2);
  EXPECT_EQ(list.first(), 0);
  list.resize(0);
  EXPECT_EQ(list.cursor(), 0);
}

TEST(ScrollList, DrawsItsBandWithTheCursorRowAndTheMarks) {
  FakeDevices fake;
  Shell sh(fake.devices(), ProgramKind::kSchedule);
  sh.hicolor = 14;
  ScrollList list(3, 3);
  list.resize(5);
  list.set_cursor(3);
  // The band shows entries 1 to 3, the cursor on the last row.
  list.draw(
      sh, [](int i) { return " entry " + std::to_string(i); }, [](int i) { return i <= 2; });
  EXPECT_TRUE(screen_is(fake.screen(), 3, R"(
{h:!}entry 1
{h:!}entry 2
 {r:entry} {r:3}
)",
                        {{'h', attr_of(14)}, {'r', attr_of(0, 7)}, {'.', attr_of(7)}}));
  // The cursor falls from 3 to 0, and the two rows left without an entry must lose their old text.
  list.resize(1);
  list.draw(sh, [](int i) { return " entry " + std::to_string(i); });
  EXPECT_TRUE(rows_are(fake.screen(), 3, {" entry 0", "", ""}));
}

}  // namespace
}  // namespace crew
