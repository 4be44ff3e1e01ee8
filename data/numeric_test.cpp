/*
 * Checks the conversion of text to numbers and the rounding built on it. Short texts of digits,
 * blanks and one inner point take a quick path in numeric_value, and others go through its general
 * reading, so the cases are spread over both.
 */
#include "data/numeric.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/support/required_tool.h"

namespace crew {
namespace {

// The reading ends at the first character that cannot continue the number: the second point in
// "1.2.3", the second sign in "--1". "5." and ".5" lack a digit on one side of the point and so
// take the general path.
TEST(NumericValue, IsTheNumberTheTextBeginsWith) {
  static const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {"abc", 0},        {"14abc", 14},   {"3.5", 3.5},     {"  12", 12},
      {"1 2.5", 12.5},  {"- 5", -5},       {"+7", 7},       {"-", 0},         {".", 0},
      {".5", 0.5},      {"5.", 5},         {"12.50", 12.5}, {"1.2.3", 1.2},   {"1E3", 1},
      {"4.125", 4.125}, {"(555) 1234", 0}, {"03-15-85", 3}, {" 0042", 42},    {"\t9", 9},
      {"--1", 0},       {"1-2", 1},        {"  -0", 0},     {"99999", 99999}, {"$4.50", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
}

// Decimals of up to fifteen digits, with blanks among them, read as the
// correctly rounded double of their digits, as a reading of the whole decimal
// text gives it.
TEST(NumericValue, DecimalsAreTheNearestDouble) {
  // A fixed seed gives the same texts on every run.
  std::mt19937_64 random(1987);
  for (int n = 0; n < 20000; ++n) {
    const int digits = 2 + static_cast<int>(random() % 14);
    // Between 1 and digits - 1, so a digit stands on both sides of the point, as the quick path
    // requires; 15 digits is its limit.
    const int point = 1 + static_cast<int>(random() % static_cast<unsigned>(digits - 1));
    std::string text;
    std::string plain;
    for (int d = 0; d < digits; ++d) {
      if (d == point) {
        text += '.';
        plain += '.';
      }
      const char ch = static_cast<char>('0' + random() % 10);
      text += ch;
      plain += ch;
      if (random() % 7 == 0) text += ' ';
    }
    double want = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), want);
    ASSERT_EQ(numeric_value(text), want) << '"' << text << '"';
  }
}

// 400 nines exceed the largest double and are held at DBL_MAX; a 1 after 400 zeros is too small
// for one and gives 0.
TEST(NumericValue, StaysFiniteForHugeDigitRuns) {
  const std::string digits(400, '9');
  EXPECT_TRUE(std::isfinite(numeric_value(digits)));
  EXPECT_TRUE(std::isfinite(numeric_value("-" + digits)));
  EXPECT_EQ(numeric_value("." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(numeric_value("-.5"), -0.5);
}

TEST(NumericValue, ReadsAPointWhateverTheLocaleSays) {
  // A user locale whose decimal separator is a comma must not change a wage.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string returned.
  const std::string saved = old ? old : "C";
  CREW_REQUIRE_TOOL(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr,
                    "a locale with a decimal comma (de_DE.UTF-8)",
                    "locales (then localedef -i de_DE -f UTF-8 de_DE.UTF-8)");
  const double v = numeric_value("4.50");
  // The locale belongs to the whole process, so it is put back before the check.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(v, 4.5);
}

TEST(WholeValue, RoundsHalvesAwayFromZero) {
  static const struct {
    const char* text;
    double value;
  } cases[] = {{"3.5", 4}, {"2.5", 3},  {"-2.5", -3}, {"2.49", 2},
               {"0.5", 1}, {"-0.4", 0}, {"7", 7}};
  for (const auto& c : cases) EXPECT_EQ(whole_value(c.text), c.value) << c.text;
}

// The range is tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
// does not.
TEST(Whole16, NoneOutsideSixteenBits) {
  EXPECT_EQ(whole16_of(32767.4), 32767);
  EXPECT_EQ(whole16_of(-32768.4), -32768);
  EXPECT_EQ(whole16_of(-0.5), -1);
  for (double v : {32767.5, -32768.5, 1e300, -1e300}) EXPECT_EQ(whole16_of(v), std::nullopt) << v;
}

}  // namespace
}  // namespace crew
