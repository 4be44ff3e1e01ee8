#include "tests/support/screen_match.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

// Row 2: "Job list" with its "J" in yellow, the rest in grey; row 3 empty.
Screen menu_screen() {
  Screen s;
  s.locate(2, 5);
  s.set_foreground(14);
  s.write("J");
  s.set_foreground(7);
  s.write("ob list");
  return s;
}

const std::map<char, std::uint8_t> kLegend = {{'h', attr_of(14)}, {'.', attr_of(7)}};

TEST(ScreenIs, ComparesTextAndTheAttributesOfMarkedAndUnmarkedCells) {
  const Screen s = menu_screen();
  EXPECT_TRUE(screen_is(s, 1, R"(

    {h:J}ob list
)",
                        kLegend));
  // Without a legend only the text counts.
  EXPECT_TRUE(screen_is(s, 2, "    Job list"));

  static const struct {
    const char* name;
    const char* block;
  } wrong[] = {
      {"other text", "    Job lists"},
      {"the key letter unmarked", "    Job list"},
      {"the whole item marked", "    {h:Job list}"},
      {"a letter of no legend", "    {x:J}ob list"},
  };
  for (const auto& w : wrong) {
    const ::testing::AssertionResult r = screen_is(s, 2, w.block, kLegend);
    EXPECT_FALSE(r) << w.name;
    // The failure shows the row as the screen has it, in the same marks.
    EXPECT_NE(std::string(r.message()).find("actual:   |    {h:J}ob list|"), std::string::npos)
        << w.name << "\n"
        << r.message();
  }
}

}  // namespace
}  // namespace crew
