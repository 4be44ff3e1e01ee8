/*
 * Pins the shared list parts to exact text. The parts that return text are compared directly;
 * those that print go through a PrinterOutput into a FakePrinter, whose collected bytes are
 * compared.
 */
#include "reports/employee_list_parts.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

// 12.5 gives 13, so the whole value is rounded, not cut. No double holds 99999999999999999999, so
// it reads as 10 to the 20th.
TEST(EmployeeListParts, WholeDigitsOfAField) {
  static const struct {
    const char* field;
    const char* digits;
  } cases[] = {
      {"0042", "42"},
      {"  42", "42"},
      {"  -7", "-7"},
      {"12.5", "13"},
      {"    ", "0"},
      {"abc", "0"},
      {"40000", "40000"},  // beyond 16 bits, printed in full
      {"-40000", "-40000"},
      {"999999999999999", "999999999999999"},
      {"  1234567890123456", "1234567890123456"},
      {"9007199254740992", "9007199254740992"},  // 2^53, the last that every digit is held to
      {"1234567890123456.7", "1234567890123457"},
      // Beyond 2^53: the value read, in full.
      {" 100000000000000000000 ", "100000000000000000000"},
      {" 99999999999999999999 ", "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(whole_digits(c.field), c.digits) << c.field;
}

TEST(EmployeeListParts, DescriptionOfAJobNumberWithOrWithoutASlot) {
  JobTable jobs;
  jobs.set(5, Job{"2", "Forklift driver", "7.25"});
  jobs.set(100, Job{"4", "Night watch", "5.00"});
  EXPECT_EQ(job_description(jobs, 5), "Forklift driver");
  EXPECT_EQ(job_description(jobs, 100), "Night watch");
  // Job 6 is in range but was never set, so the table itself supplies the empty text; 101 and up
  // fail the range test.
  EXPECT_EQ(job_description(jobs, 6), "");
  EXPECT_EQ(job_description(jobs, 101), "");
  EXPECT_EQ(job_description(jobs, 223), "");
  EXPECT_EQ(job_description(jobs, -1), "");
  EXPECT_EQ(job_description(jobs, 1e300), "");
}

// Names come padded to six characters, so "Grave" shows two blanks after it. Each character is
// valued alone: in "-3" the minus sign prints nothing.
TEST(EmployeeListParts, ShiftNamesEachFollowedByABlank) {
  static const struct {
    const char* prefshifts;
    const char* printed;
  } cases[] = {
      {"31", "Grave  Days   "},
      {"2413", "Swing  Relief Days   Grave  "},
      {"15", "Days    "},  // 5 names no shift: the blank alone
      {"9", " "},
      {"12341", "Days   Swing  Grave  Relief "},  // only the first four count
      {"0", ""},
      {"    ", ""},
      {"", ""},
      {"-3", "Grave  "},
  };
  for (const auto& c : cases) {
    // A new sink for each case, as the bytes accumulate.
    FakePrinter sink;
    PrinterOutput p(sink);
    print_shift_names(p, c.prefshifts);
    EXPECT_EQ(sink.bytes, c.printed) << c.prefshifts;
  }
}

TEST(EmployeeListParts, TitleLine) {
  FakePrinter sink;
  PrinterOutput p(sink);
  print_list_title(p);
  // Twelve blanks reach column 13 because byte 14 takes up no column.
  EXPECT_EQ(sink.bytes, "\x0e" + std::string(12, ' ') + "EMPLOYEE LIST\x14\r\n");
}

}  // namespace
}  // namespace crew
