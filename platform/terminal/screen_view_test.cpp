/*
 * Checks which row screen_view leaves out and what offsets it gives for a range of terminal sizes,
 * then how the resulting view maps rows in both directions. The screens come from screen_with,
 * whose list of empty rows and cursor row decide which row can be dropped.
 */
#include "platform/terminal/screen_view.h"

#include <gtest/gtest.h>

#include <string>

namespace crew {
namespace {

// A screen with text on every row but those listed as empty, the cursor on
// `cursor_row`.
Screen screen_with(std::initializer_list<int> empty_rows, int cursor_row) {
  Screen s;
  for (int r = 1; r <= kScreenRows; ++r) {
    bool empty = false;
    for (int e : empty_rows) empty = empty || e == r;
    if (empty) continue;
    s.locate(r, 3);
    s.write("row " + std::to_string(r));
  }
  // Set last, because the locate calls in the loop have moved the cursor.
  s.locate(cursor_row, 1);
  return s;
}

TEST(ScreenView, TheScreenOnTerminalsOfEverySize) {
  static const struct {
    const char* name;
    int lines, columns;
    Screen screen;
    // In order: fits, rows, left_out, marked, row_offset, column_offset. For 120x40 the offsets
    // are (40 - 25) / 2 = 7 and (120 - 80) / 2 = 20, rounded down; a view that does not fit keeps
    // its defaults, 25 rows included.
    ScreenView view;
  } cases[] = {
      {"80x25", 25, 80, screen_with({}, 12), {true, 25, 0, false, 0, 0}},
      {"120x40: centred", 40, 120, screen_with({}, 12), {true, 25, 0, false, 7, 20}},
      {"81x26: the odd row and column after it",
       26,
       81,
       screen_with({}, 12),
       {true, 25, 0, false, 0, 0}},
      {"80x24: the lowest empty row left out",
       24,
       80,
       screen_with({4, 24}, 12),
       {true, 24, 24, false, 0, 0}},
      {"80x24: never the cursor's row",
       24,
       80,
       screen_with({4, 24}, 24),
       {true, 24, 4, false, 0, 0}},
      {"80x24: never row 25", 24, 80, screen_with({25}, 12), {true, 24, 1, true, 0, 0}},
      {"80x24, every row full: the box's top edge, marked",
       24,
       80,
       screen_with({}, 12),
       {true, 24, 1, true, 0, 0}},
      {"80x24, every row full, the cursor on row 1",
       24,
       80,
       screen_with({}, 1),
       {true, 24, 2, true, 0, 0}},
      {"100x24: centred across", 24, 100, screen_with({}, 5), {true, 24, 1, true, 0, 10}},
      {"80x23", 23, 80, screen_with({}, 12), {false, 25, 0, false, 0, 0}},
      {"79x25", 25, 79, screen_with({}, 12), {false, 25, 0, false, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screen_view(c.lines, c.columns, c.screen), c.view) << c.name;
  }
}

TEST(ScreenView, ABarOfColourIsNotEmpty) {
  Screen s = screen_with({10}, 12);
  s.set_colors(0, 7);
  s.locate(10, 1);
  s.write("   ");
  // Left on row 10, the cursor alone would keep that row in view, and the test would pass whatever
  // the row's colours.
  s.locate(12, 1);
  EXPECT_EQ(screen_view(24, 80, s).left_out, 1);
}

TEST(ScreenView, TheRowsOfA24RowView) {
  // Row 1 is the gap, so every view row t shows screen row t + 1.
  const ScreenView v = screen_view(24, 80, screen_with({}, 12));
  EXPECT_EQ(v.screen_row(1), 2);
  EXPECT_EQ(v.screen_row(24), 25) << "the key prompt always in view";
  EXPECT_EQ(v.view_row(12), 11);
  // With the cursor on row 1 the gap is row 2: view row 1 is unchanged and row 2 shows 3.
  const ScreenView top = screen_view(24, 80, screen_with({}, 1));
  EXPECT_EQ(top.screen_row(1), 1);
  EXPECT_EQ(top.screen_row(2), 3);
  EXPECT_EQ(top.view_row(1), 1) << "the cursor's row in view";
  EXPECT_EQ(top.screen_row(24), 25);
  const ScreenView gap = screen_view(24, 80, screen_with({24}, 12));
  EXPECT_EQ(gap.screen_row(23), 23);
  EXPECT_EQ(gap.screen_row(24), 25);
  const ScreenView whole = screen_view(25, 80, screen_with({}, 1));
  EXPECT_EQ(whole.screen_row(25), 25);
  EXPECT_EQ(whole.view_row(25), 25);
}

}  // namespace
}  // namespace crew
