/*
 * Checks the record count, both ways of finding a field in a record, and the job choice
 * characters, against expected values written out by hand. fields_of_widths builds a field table
 * from bare widths; layout_of then maps one that must fit, and layout_fault fetches the fault of
 * one that must not. The cases sit on the limits: half a record, a sum of 128 or 129, a field at
 * the record's very end.
 */
#include "data/employee_file.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

FieldTable fields_of_widths(std::initializer_list<int> widths) {
  FieldTable t;
  int i = 0;
  for (int w : widths) {
    ++i;
    t.set(i, {"Field " + std::to_string(i), static_cast<std::int16_t>(w)});
  }
  t.fieldcount = static_cast<std::int16_t>(i);
  return t;
}

// Filled with '#' and not with blanks, so that a field cut from beyond the content cannot pass for
// a padded one.
std::string record(const std::string& content) {
  std::string r = content;
  r.resize(kRecordLength, '#');
  return r;
}

// For widths known to map: the result is used without a test.
RecordLayout layout_of(const FieldTable& t) { return *RecordLayout::of(t, "EMPLFILE.INF"); }

// The fault that mapping these fields gives.
DataFault layout_fault(const FieldTable& t, const char* file = "EMPLFILE.INF") {
  auto r = RecordLayout::of(t, file);
  if (r) {
    // Marks the test as failed and goes on with an empty fault, since a mapped result has none to
    // give.
    ADD_FAILURE() << "the fields were mapped";
    return {};
  }
  return r.fault();
}

TEST(EmplCount, RoundsTheLastPartialRecord) {
  static const struct {
    std::int64_t length, count;
  } cases[] = {{0, 0}, {63, 0}, {64, 1}, {128, 1}, {640, 5}, {703, 5}, {704, 6}, {64000, 500}};
  for (const auto& c : cases) EXPECT_EQ(emplcount_for_length(c.length), c.count) << c.length;
}

TEST(RecordLayout, MapsTheFirstEightFieldsOneAfterTheOther) {
  // The ninth definition is 9 wide, yet width(9) must be 0, because the mapping ends at the
  // eighth.
  FieldTable t = fields_of_widths({20, 5, 4, 8, 12, 4, 3, 20, 9, 9});  // ten definitions
  RecordLayout layout = layout_of(t);
  const int offsets[] = {0, 20, 25, 29, 37, 49, 53, 56};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(layout.offset(k), offsets[k - 1]) << k;
  EXPECT_EQ(layout.width(9), 0);
  // 0x25 is 37 = 32 + 5 and 0x22 is 34 = 32 + 2; the 18 blanks fill the field's 20 characters.
  const std::string choices = "\x25\x22" + std::string(18, ' ');  // jobs 5 and 2
  std::string r = record(std::string("SMITH JOHN          ") + "0042 " + "   7" + "03-15-85" +
                         "(555) 1234  " + "31  " + " 12" + choices);
  EmployeeRecord e = layout.fields_of(r);
  EXPECT_EQ(e.emplname, "SMITH JOHN          ");
  EXPECT_EQ(e.emplnumber, "0042 ");
  EXPECT_EQ(e.seniority, "   7");
  EXPECT_EQ(e.hiredate, "03-15-85");
  EXPECT_EQ(e.phone, "(555) 1234  ");
  EXPECT_EQ(e.prefshifts, "31  ");
  EXPECT_EQ(e.prefjob, " 12");
  EXPECT_EQ(e.jobchoices, choices);
  EXPECT_EQ(e.field(9), "");
  EXPECT_EQ(e.field(0), "");
}

TEST(RecordLayout, WidthsBeyond128AreFieldOverflow) {
  RecordLayout fits = layout_of(fields_of_widths({100, 10, 10, 8}));
  EXPECT_EQ(fits.offset(4), 120);
  const DataFault stop = layout_fault(fields_of_widths({100, 10, 10, 9}), "B:EMPLFILE.INF");
  EXPECT_EQ(stop.error, "FIELD overflow");
  EXPECT_EQ(stop.file, "B:EMPLFILE.INF");
  // rfind from position 0 can match at the start alone, so this asks that the place begins with
  // "field 4" and leaves the rest of its wording open.
  EXPECT_EQ(stop.where.text().rfind("field 4", 0), 0u) << stop.where;
  // Definitions after the eighth are never mapped, whatever their widths.
  EXPECT_TRUE(RecordLayout::of(fields_of_widths({16, 16, 16, 16, 16, 16, 16, 16, 200, -5}),
                               "EMPLFILE.INF"));
}

TEST(RecordLayout, NegativeWidthIsRefused) {
  // The sum 20 - 5 + 4 = 19 would fit the record, so the sign needs a check of its own.
  const DataFault stop = layout_fault(fields_of_widths({20, -5, 4}));
  EXPECT_EQ(stop.error, "Illegal function call");
  EXPECT_EQ(stop.where, "field 2: width -5");
}

TEST(RecordLayout, FewerThanEightDefinitionsLeaveTheRestEmpty) {
  // Fields 4 to 8 start at 29 with width 0, so their texts are empty although the record goes on
  // with '#'.
  RecordLayout layout = layout_of(fields_of_widths({20, 5, 4}));
  EmployeeRecord e = layout.fields_of(record("JONES               00017  12"));
  EXPECT_EQ(e.seniority, "  12");
  EXPECT_EQ(e.hiredate, "");
  EXPECT_EQ(e.jobchoices, "");
}

// A record taken as one text: its bytes are their own positions' letters, so
// that a field's text shows where it was cut from.
TEST(FieldSpan, AFieldOfTheRecordTakenAsOneTextWithoutTheLayoutsLimit) {
  std::string r;
  for (int i = 0; i < kRecordLength; ++i) r += static_cast<char>('A' + i % 26);
  // The expected offset and width are already cut to the record: widths 100, 20, 20 put field 3 at
  // 120, where 8 of its 20 characters remain. Fields starting at or beyond the end are written as
  // 128 and 0, for which substr gives an empty text instead of throwing.
  static const struct {
    const char* what;
    std::initializer_list<int> widths;
    int k;
    std::size_t offset, width;  // of the text expected, within r
  } cases[] = {
      {"name", {20, 5, 4}, 1, 0, 20},
      {"seniority", {20, 5, 4}, 3, 25, 4},
      {"seniority of a layout adding up to 129", {100, 10, 10, 8, 1}, 3, 110, 10},
      {"seniority reaching beyond the record", {100, 20, 20}, 3, 120, 8},
      {"seniority starting at the record's end", {100, 28, 4}, 3, 128, 0},
      {"seniority starting beyond it", {200, 5, 4}, 3, 128, 0},
      {"a width of 0", {20, 0, 0}, 3, 20, 0},
      {"widths after the key's do not count", {20, 5, 4, -1}, 3, 25, 4},
  };
  for (const auto& c : cases) {
    const DataResult<FieldSpan> span = FieldSpan::of(fields_of_widths(c.widths), c.k, "F");
    ASSERT_TRUE(span) << c.what << ": " << span.fault().message();
    EXPECT_EQ(span->text_of(r), r.substr(c.offset, c.width)) << c.what;
  }
  // A negative width before or at the key's field is refused, as the layout
  // refuses it.
  const DataResult<FieldSpan> refused = FieldSpan::of(fields_of_widths({20, -5, 4}), 3, "F");
  ASSERT_FALSE(refused);
  // The faults are compared as a whole, so error, file and place must agree between the two
  // mappings.
  EXPECT_EQ(refused.fault(), layout_fault(fields_of_widths({20, -5, 4}), "F"));
}

// Codes above 127 are included because char may be signed: 0x84 is 132, and 132 - 32 = 100, but
// read as a signed char it would give -124 - 32 = -156.
TEST(JobChoice, TheCharacterIsCode32PlusTheJob) {
  static const struct {
    char ch;
    int job;
  } cases[] = {{' ', 0}, {'%', 5}, {'"', 2}, {'\x84', 100}, {'\xff', 223}, {'\x01', -31}};
  for (const auto& c : cases) {
    EXPECT_EQ(job_choice_number(c.ch), c.job) << c.job;
    EXPECT_EQ(job_choice_character(c.job), c.ch) << c.job;
  }
}

}  // namespace
}  // namespace crew
