#include "reports/maskprint.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

std::string masked(std::string_view mask, std::vector<double> values) {
  return mask_text(mask, values);
}

TEST(MaskText, FieldsOfTheReports) {
  static const struct {
    const char* field;
    double value;
    const char* printed;
  } cases[] = {
      {"$$#.##", 0, " $0.00"},
      {"$$#.##", 4.5, " $4.50"},
      {"$$#.##", 12.25, "$12.25"},
      {"$$#.##", 120, "%$120.00"},
      {"$$#.##", 99.995, "%$100.00"},
      {"$$#.##", 99.99, "$99.99"},
      {"$$##.##", 54, " $54.00"},
      {"$$##.##", 1234.5, "%$1234.50"},
      {"$$##.##", 999.99, "$999.99"},
      {"$$###.##", 4.25, "   $4.25"},
      {"$$###.##", 12345.67, "%$12345.67"},
      {"$$###.##", 9999.99, "$9999.99"},
      {"##", 0, " 0"},
      {"##", 7, " 7"},
      {"##", 99, "99"},
      {"##", 100, "%100"},
      {"###", 7, "  7"},
      {"###", 999, "999"},
      // Halves go away from zero, also where binary fractions fall short.
      {"$$#.##", 0.125, " $0.13"},
      {"$$#.##", 1.005, " $1.01"},
      {"$$#.##", 3 * 1.005, " $3.02"},
      {"$$#.##", 0.004, " $0.00"},
      {"$$#.##", 0.005, " $0.01"},
      {"##", 2.5, " 3"},
      {"##", 9.5, "10"},
      // A minus sign takes a position of its own.
      {"$$#.##", -4.5, "-$4.50"},
      {"$$#.##", -12.25, "%-$12.25"},
      {"##", -7, "-7"},
      {"##", -70, "%-70"},
      {"$$#.##", -0.001, " $0.00"},
      // Up to four positions beyond the field the value is written in full,
      // from five on in exponential form.
      {"$$#.##", 100000, "%$100000.00"},
      {"$$#.##", 999999.99, "%$999999.99"},
      {"$$#.##", 1000000, "%$1.000000E+06"},
      {"$$#.##", 1234567.891, "%$1.234568E+06"},
      {"$$#.##", -1234567.891, "%-$1.234568E+06"},
      {"$$###.##", 12345678.9, "%$12345678.90"},
      {"$$###.##", 123456789, "%$1.234568E+08"},
      {"##", 123456, "%123456"},
      {"##", 1234567, "%1.234567E+06"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(masked(c.field, {c.value}), c.printed) << c.field << " with " << c.value;
  }
}

TEST(MaskText, MasksOfTheReports) {
  static const struct {
    const char* mask;
    std::vector<double> values;
    const char* printed;
  } cases[] = {
      {" at $$#.##/hr ... $$#.##", {4.5, 13.5}, " at  $4.50/hr ... $13.50"},
      {" at $$#.##/hr ... $$#.##", {40, 120}, " at $40.00/hr ... %$120.00"},
      {"Cost for ## employees is $$##.##", {3, 13.5}, "Cost for  3 employees is  $13.50"},
      {"Cost for ## employees is $$##.##", {0, 0}, "Cost for  0 employees is   $0.00"},
      {"The grand total for is $$###.## for ### employees",
       {54, 7},
       "The grand total for is   $54.00 for   7 employees"},
      // Fewer values than fields: the literal up to the next field ends it.
      {"Cost for ## employees is $$##.##", {3}, "Cost for  3 employees is "},
      {"Cost for ## employees is $$##.##", {}, "Cost for "},
      // More values than fields: the mask starts again.
      {"## x", {1, 2}, " 1 x 2 x"},
      // No field: the literal once.
      {"no field", {1}, "no field"},
      // "$$" without "#" after it, and a point without "#" after it, are literal.
      {"$$ ##.", {5}, "$$  5."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(masked(c.mask, c.values), c.printed) << c.mask;
  }
}

TEST(Maskprint, RunsPastColumn80WithoutStartingANewLineFirst) {
  FakePrinter sink;
  PrinterOutput p(sink);
  // A detail line holds 55 columns before its mask; 30 persons at 4.00 need
  // 26 more, and the printer ends the line after the 80th column.
  p.send(std::string(55, 'x'));
  maskprint(p, " at $$#.##/hr ... $$#.##", {4, 120});
  EXPECT_EQ(dump_bytes(sink.bytes),
            dump_bytes(std::string(55, 'x') + " at  $4.00/hr ... %$120.0\r\n0"));
  EXPECT_EQ(p.count(), 1);
}

}  // namespace
}  // namespace crew
