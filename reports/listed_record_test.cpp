/*
 * Checks `is_listed` against a table of names and seniorities. Each refused row breaks a single
 * rule, so a failure points to the rule concerned.
 */
#include "reports/listed_record.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

// The rows stand on both sides of each limit: 0.9 and 1.0, exactly 20 blanks and a wider blank
// name, five z and four.
TEST(RecordTest, PassesOverInactiveDeletedAndBlankRecords) {
  static const struct {
    const char* name;
    const char* seniority;
    bool listed;
  } cases[] = {
      {"ADAMS MARY          ", "    3", true},
      {"ADAMS MARY          ", "    1", true},
      {"ADAMS MARY          ", "    0", false},
      {"ADAMS MARY          ", "     ", false},
      {"ADAMS MARY          ", "   -2", false},
      {"ADAMS MARY          ", "  0.9", false},  // below 1
      {"ADAMS MARY          ", "  1.0", true},
      {"ADAMS MARY          ", "  X12", false},      // no number: 0
      {"                    ", "    3", false},      // exactly 20 blanks
      {"                         ", "    3", true},  // blanks of another width
      {"zzzzz               ", "    3", false},
      {"zzzzzDELETED        ", "    3", false},
      {"zzzz ADAMS          ", "    3", true},
      {"ZZZZZ               ", "    3", true},  // the test is case-exact
      {"zzz", "    3", true},
  };
  for (const auto& c : cases) {
    EmployeeRecord r;
    r.emplname = c.name;
    r.seniority = c.seniority;
    // The message quotes both texts because some rows differ only in their blanks.
    EXPECT_EQ(is_listed(r), c.listed)
        << "name \"" << c.name << "\", seniority \"" << c.seniority << "\"";
  }
}

}  // namespace
}  // namespace crew
