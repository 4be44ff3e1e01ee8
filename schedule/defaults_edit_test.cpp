/*
 * Tests the editing rules for the default parameters without a screen or a file. Each edit starts
 * from a short list of item texts, and is then asked for its meanings and refusals, or for its
 * item count and whether it has changed.
 */
#include "schedule/defaults_edit.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

// The first value becomes item 1, and the count is the number of values given, as in a file that
// stops early.
Defaults items(std::initializer_list<const char*> values) {
  Defaults d;
  int n = 0;
  for (const char* v : values) d.set(++n, v);
  d.itemcount = static_cast<std::int16_t>(n);
  return d;
}

TEST(ColourName, ThePcColoursByNumber) {
  EXPECT_EQ(colour_name(0), "Black");
  EXPECT_EQ(colour_name(7), "Light grey");
  EXPECT_EQ(colour_name(14), "Yellow");
  // 20 is 16 + 4: red, with the blinking added.
  EXPECT_EQ(colour_name(20), "Red, blinking");
  EXPECT_EQ(colour_name(32), "");
}

TEST(DefaultsEdit, MeaningsAndRefusals) {
  // Each row asks about one item, but the others matter too: the highlight 20 is refused only
  // because item 2 is 4.
  static const struct {
    const char* what;
    Defaults defaults;
    int item;
    const char* meaning;
    const char* refusal;
  } cases[] = {
      {"a colour", items({"14", "1", "15"}), 1, "Yellow", ""},
      {"a blinking highlight", items({"7", "0", "30"}), 3, "Yellow, blinking", ""},
      {"a colour with letters", items({"14abc", "1", "15"}), 1, "",
       "\"14abc\" is not a whole number"},
      {"a colour with a point", items({"3.5", "1", "15"}), 1, "", "\"3.5\" is not a whole number"},
      {"a negative colour", items({"-1", "1", "15"}), 1, "",
       "colours run from 0 to 31 (16 and up blink)"},
      {"a background of 8", items({"7", "8", "15"}), 2, "", "backgrounds run from 0 to 7"},
      {"an invisible highlight", items({"7", "4", "20"}), 3, "Red, blinking",
       "highlighted text in Red, blinking on Red cannot be seen"},
      {"sound only for y", items({"7", "0", "14", "Y"}), 4, "no", ""},
      {"sound", items({"7", "0", "14", "y"}), 4, "yes", ""},
      {"the data drive", items({"7", "0", "14", "y", "", "", "B:"}), 7,
       "in front of the data files", ""},
      {"no data drive", items({"7", "0", "14"}), 7, "this folder", ""},
  };
  for (const auto& c : cases) {
    DefaultsEdit e(c.defaults, true);
    EXPECT_EQ(e.meaning(c.item), c.meaning) << c.what;
    EXPECT_EQ(e.refusal(c.item), c.refusal) << c.what;
  }
}

TEST(DefaultsEdit, WritesNineItemsAtLeastAndAsManyAsAreSet) {
  DefaultsEdit e(items({"7", "0", "14"}), true);
  // Three items are filled up to nine for writing, yet the edit does not count as changed.
  EXPECT_EQ(e.defaults().itemcount, 9);
  EXPECT_FALSE(e.changed());
  e.set(10, "x");
  EXPECT_EQ(e.defaults().itemcount, 10);
  EXPECT_TRUE(e.changed());
  e.mark_saved();
  EXPECT_FALSE(e.changed());
  // Nothing was set here; the false alone makes it a change.
  EXPECT_TRUE(DefaultsEdit(items({"7"}), false).changed()) << "a file not read whole";
}

}  // namespace
}  // namespace crew
