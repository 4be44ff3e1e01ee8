/*
 * Runs one table of doubles through number_form and number_written. The first character is a minus
 * or, for zero and above, a space; a fraction below one has no zero before its point.
 */
#include "results/number_form.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(NumberForm, SignPositionThenDigits) {
  static const struct {
    double value;
    // Stored without the trailing space that number_written adds: 57 gives " 57" and then " 57 ".
    const char* form;
  } cases[] = {{57, " 57"},
               {0, " 0"},
               {-3, "-3"},
               {12.5, " 12.5"},
               {0.25, " .25"},
               {-0.5, "-.5"},
               // Big whole numbers with every digit, never in exponent form.
               {1e15, " 1000000000000000"},
               {4503599627370496, " 4503599627370496"},
               {9007199254740991, " 9007199254740991"},  // 2^53 - 1
               {9007199254740992, " 9007199254740992"},  // 2^53
               {-9007199254740992, "-9007199254740992"}};
  for (const auto& c : cases) {
    EXPECT_EQ(number_form(c.value), c.form) << c.value;
    EXPECT_EQ(number_written(c.value), std::string(c.form) + " ") << c.value;
  }
}

}  // namespace
}  // namespace crew
