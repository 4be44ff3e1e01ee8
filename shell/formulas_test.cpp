/*
 * Checks the text and number conversions against tables of inputs and expected results, chosen
 * mostly at the edges: control codes, the first shift code without a name, the limits of 16 bits
 * and the point where doubles stop holding every whole number. Overflow is observed through
 * stop_of, which hands back the stop so that its wording can be compared.
 */
#include "shell/formulas.h"

#include <gtest/gtest.h>

#include "data/task_table.h"
#include "platform/fake/stop_of.h"

namespace crew {
namespace {

TEST(Formulas, LowcharSetsBit20OfTheFirstCharacter) {
  // Code 0 is built with a count because the literal "\0" would convert to an empty string, which
  // is a different case.
  struct {
    std::string in, out;
  } cases[] = {
      {"Y", "y"},  {"y", "y"},    {"7", "7"},
      {" ", " "},  {"/", "/"},    {"\r", "-"},
      {"\b", "("}, {"\x1b", ";"}, {std::string(1, '\0'), " "},
      {"Mx", "m"}, {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lowchar(c.in), c.out) << "code " << (c.in.empty() ? -1 : c.in[0]);
}

TEST(Formulas, UpcharClearsBits20And80) {
  EXPECT_EQ(upchar("y"), "Y");
  EXPECT_EQ(upchar("N"), "N");
  // The mask also hits non-letters: "1" is 0x31, and 0x31 & 0x5F is 0x11.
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

// Whole numbers held as doubles: every digit up to 2^53, which a double holds
// exactly; beyond it the shortest digits of the value, then zeros.
TEST(Formulas, WholeNumtextWritesEveryDigitAndNoExponent) {
  // Past 2^53 neighbouring doubles are at least 2 apart, so an odd literal there cannot be held.
  // 123e30 checks the padding: three digits, then 30 zeros.
  static const struct {
    double whole;
    std::string text;
  } cases[] = {
      {0, "0"},
      {42, "42"},
      {-7, "-7"},
      {-0.0, "0"},
      {1e15, "1000000000000000"},
      {4503599627370496, "4503599627370496"},  // 2^52
      {9007199254740991, "9007199254740991"},  // 2^53 - 1
      {9007199254740992, "9007199254740992"},  // 2^53
      {-9007199254740992, "-9007199254740992"},
      {9007199254740994, "9007199254740994"},  // the next double after 2^53
      {1e20, "100000000000000000000"},
      {123e30, "123000000000000000000000000000000"},
      {99999999999999999999.0, "100000000000000000000"},  // read as 10^20
      {12345678901234567.0, "12345678901234568"},         // the nearest double
      {1e128, "1" + std::string(128, '0')},
  };
  for (const auto& c : cases) EXPECT_EQ(whole_numtext(c.whole), c.text) << c.text;
}

TEST(Whole16, EndsWithOverflowOutsideSixteenBits) {
  // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 below
  // becomes 32768 and does not.
  EXPECT_EQ(whole16(32767.4), 32767);
  EXPECT_EQ(whole16(-32768.4), -32768);
  EXPECT_EQ(whole16(-0.5), -1);
  // 1e300 fits no integer type, so its range has to be settled while it is still a double.
  for (double v : {32767.5, -32768.5, 1e300, -1e300}) {
    auto stop = stop_of([&] { whole16(v, "JOBLIST.INF", "item 1"); });
    ASSERT_TRUE(stop) << v;
    EXPECT_EQ(stop->error, "Overflow");
    EXPECT_EQ(stop->message(), "Overflow (JOBLIST.INF, item 1)");
  }
}

TEST(StaffingCode, ShiftSevenHasNoName) {
  // The adjacent literals join into "01017". For shift 7 the name would start at 7 * 6 = 42,
  // beyond the 30 characters of names.
  EXPECT_EQ(shiftname(staffing_shift("0101"
                                     "7")),
            "");
}

}  // namespace
}  // namespace crew
