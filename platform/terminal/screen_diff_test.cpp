/*
 * Edits screens in known places and checks that the runs reported are exactly those edits, down to
 * a change of colour alone.
 */
#include "platform/terminal/screen_diff.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(ScreenDiff, EqualScreensHaveNoChanges) {
  Screen a;
  a.write("SCHEDULE");
  Screen b = a;
  EXPECT_TRUE(changed_spans(a, b).empty());
  b.locate(10, 10);  // the cursor alone is no cell
  EXPECT_TRUE(changed_spans(a, b).empty());
}

TEST(ScreenDiff, RunsOfChangedCells) {
  Screen before;
  before.locate(3, 1);
  before.write("Positions left:  120");

  Screen after = before;
  after.locate(3, 17);
  after.write(" 119");  // same blank, new digits: columns 19 and 20 change
  after.locate(3, 40);
  after.write("x");
  after.locate(25, 79);
  after.put('!');
  const std::vector<CellSpan> expected = {{3, 19, 20}, {3, 40, 40}, {25, 79, 79}};
  EXPECT_EQ(changed_spans(before, after), expected);
}

TEST(ScreenDiff, ColourAloneIsAChange) {
  Screen before;
  before.write("abc");
  Screen after;
  after.write("a");
  after.set_foreground(15);
  after.write("b");
  // Back to the colour that a new screen writes in, so that c equals the c of before and the run
  // closes at column 2.
  after.set_foreground(7);
  after.write("c");
  EXPECT_EQ(changed_spans(before, after), (std::vector<CellSpan>{{1, 2, 2}}));
}

TEST(ScreenDiff, ClearedScreenChangesWholeRows) {
  Screen before;
  Screen after;
  // Neither screen has any text, so the colours alone must make all 80 cells of each row differ,
  // in one unbroken run per row.
  after.set_colors(7, 1);
  after.clear();
  EXPECT_EQ(changed_spans(before, after), whole_screen());
  ASSERT_EQ(whole_screen().size(), 25u);
  EXPECT_EQ(whole_screen().back(), (CellSpan{25, 1, 80}));
}

}  // namespace
}  // namespace crew
