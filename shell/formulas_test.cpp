#include "shell/formulas.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(Formulas, LowcharSetsBit20OfTheFirstCharacter) {
  struct {
    std::string in, out;
  } cases[] = {
      {"Y", "y"}, {"y", "y"}, {"7", "7"}, {" ", " "}, {"/", "/"}, {"\r", "-"},
      {"\b", "("}, {"\x1b", ";"}, {std::string(1, '\0'), " "}, {"Mx", "m"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lowchar(c.in), c.out) << "code " << (c.in.empty() ? -1 : c.in[0]);
}

TEST(Formulas, UpcharClearsBits20And80) {
  EXPECT_EQ(upchar("y"), "Y");
  EXPECT_EQ(upchar("N"), "N");
  EXPECT_EQ(upchar("1"), "\x11");
  EXPECT_EQ(upchar(""), "");
}

TEST(Formulas, ShiftnameCutsSixCharacterPieces) {
  EXPECT_EQ(shiftname(0), "None  ");
  EXPECT_EQ(shiftname(1), "Days  ");
  EXPECT_EQ(shiftname(2), "Swing ");
  EXPECT_EQ(shiftname(3), "Grave ");
  EXPECT_EQ(shiftname(4), "Relief");
  EXPECT_EQ(shiftname(5), "");
  EXPECT_EQ(shiftname(9), "");
}

TEST(Formulas, NumberTexts) {
  EXPECT_EQ(numtext(0), "0");
  EXPECT_EQ(numtext(100), "100");
  EXPECT_EQ(number_text(57), " 57 ");
  EXPECT_EQ(number_text(0), " 0 ");
  EXPECT_EQ(number_text(-3), "-3 ");
}

}  // namespace
}  // namespace crew
