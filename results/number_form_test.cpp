/*
 * Runs one table through both functions, so number_written must equal number_form plus one blank;
 * 0.25 and -0.5 must come out without a leading zero.
 */
#include "results/number_form.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(NumberForm, SignPositionThenDigits) {
  static const struct {
    double value;
    const char* form;
  } cases[] = {{57, " 57"}, {0, " 0"}, {-3, "-3"}, {12.5, " 12.5"}, {0.25, " .25"}, {-0.5, "-.5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(number_form(c.value), c.form) << c.value;
    EXPECT_EQ(number_written(c.value), std::string(c.form) + " ") << c.value;
  }
}

}  // namespace
}  // namespace crew
