#include "data/employee_file.h"

#include <gtest/gtest.h>

#include "data/data_test_util.h"
#include "platform/fake/fakes.h"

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

// The usual layout: name 20, number 5, seniority 4, hire date 8, phone 12,
// shifts 4, job 3, choices 20 (76 bytes).
FieldTable usual_fields() { return fields_of_widths({20, 5, 4, 8, 12, 4, 3, 20}); }

std::string record(const std::string& content) {
  std::string r = content;
  r.resize(kRecordLength, '#');
  return r;
}

struct EmployeeFileTest : ::testing::Test {
  TempDir dir;
  FakeFiles files{dir.path()};
};

TEST(EmplCount, RoundsTheLastPartialRecord) {
  static const struct {
    std::int64_t length, count;
  } cases[] = {{0, 0}, {63, 0}, {64, 1}, {128, 1}, {640, 5}, {703, 5}, {704, 6}, {64000, 500}};
  for (const auto& c : cases) EXPECT_EQ(emplcount_for_length(c.length), c.count) << c.length;
}

TEST(RecordLayout, MapsTheFirstEightFieldsOneAfterTheOther) {
  FieldTable t = fields_of_widths({20, 5, 4, 8, 12, 4, 3, 20, 9, 9});  // ten definitions
  RecordLayout layout(t, "EMPLFILE.INF");
  const int offsets[] = {0, 20, 25, 29, 37, 49, 53, 56};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(layout.offset(k), offsets[k - 1]) << k;
  EXPECT_EQ(layout.width(9), 0);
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
  RecordLayout fits(fields_of_widths({100, 10, 10, 8}), "EMPLFILE.INF");
  EXPECT_EQ(fits.offset(4), 120);
  auto stop = stop_of([] { RecordLayout(fields_of_widths({100, 10, 10, 9}), "B:EMPLFILE.INF"); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "FIELD overflow");
  EXPECT_EQ(stop->file, "B:EMPLFILE.INF");
  EXPECT_EQ(stop->where.rfind("field 4", 0), 0u) << stop->where;
  // Definitions after the eighth are never mapped, whatever their widths.
  RecordLayout(fields_of_widths({16, 16, 16, 16, 16, 16, 16, 16, 200, -5}), "EMPLFILE.INF");
}

TEST(RecordLayout, NegativeWidthIsRefused) {
  auto stop = stop_of([] { RecordLayout(fields_of_widths({20, -5, 4}), "EMPLFILE.INF"); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "Illegal function call");
  EXPECT_EQ(stop->where, "field 2: width -5");
}

TEST(RecordLayout, FewerThanEightDefinitionsLeaveTheRestEmpty) {
  RecordLayout layout(fields_of_widths({20, 5, 4}), "EMPLFILE.INF");
  EmployeeRecord e = layout.fields_of(record("JONES               00017  12"));
  EXPECT_EQ(e.seniority, "  12");
  EXPECT_EQ(e.hiredate, "");
  EXPECT_EQ(e.jobchoices, "");
}

TEST_F(EmployeeFileTest, AMissingFileIsCreatedEmpty) {
  EmployeeFile f(files, "EMPLFILE.inf", usual_fields());
  EXPECT_EQ(f.record_count(), 0);
  EXPECT_EQ(dir.read("EMPLFILE.inf"), std::optional<std::string>(""));
}

TEST_F(EmployeeFileTest, ReadsRecordsByNumberThroughOneOpenFile) {
  std::string bytes = record("ADAMS") + record("BAKER") + std::string(64, 'C');  // 320 bytes
  dir.write("EMPLFILE.INF", bytes);
  const int opens = files.opens;
  EmployeeFile f(files, "emplfile.inf", usual_fields());
  EXPECT_EQ(f.record_count(), 3);
  EXPECT_EQ(f.read(2).emplname, "BAKER" + std::string(15, '#'));
  EXPECT_EQ(f.read(1).emplname, "ADAMS" + std::string(15, '#'));
  // The third record lies partly beyond the end: blanks pad it.
  EXPECT_EQ(f.read_raw(3), std::string(64, 'C') + std::string(64, ' '));
  // Wholly beyond the end: all blanks, so its seniority is blank.
  EXPECT_EQ(f.read(9).seniority, "    ");
  EXPECT_EQ(files.opens - opens, 1);
}

TEST_F(EmployeeFileTest, RecordZeroIsABadRecordNumber) {
  dir.write("EMPLFILE.INF", record("ADAMS"));
  EmployeeFile f(files, "EMPLFILE.INF", usual_fields());
  for (std::int64_t n : {0LL, -1LL, 16777216LL}) {
    auto stop = stop_of([&] { f.read(n); });
    ASSERT_TRUE(stop) << n;
    EXPECT_EQ(stop->message(),
              "Bad record number (EMPLFILE.INF, record " + std::to_string(n) + ")");
  }
}

TEST_F(EmployeeFileTest, FieldOverflowWhenTheFileIsMapped) {
  auto stop = stop_of([&] { EmployeeFile(files, "EMPLFILE.INF", fields_of_widths({129})); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "FIELD overflow");
}

}  // namespace
}  // namespace crew
