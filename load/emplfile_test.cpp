#include "load/emplfile.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fake/fakes.h"
#include "platform/fake/stop_of.h"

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
  // The named record file opened as the programs open it, laid out by the
  // usual fields.
  EmplFile open(const std::string& name) {
    return EmplFile(name, files.open_records(name), *RecordLayout::of(usual_fields(), name));
  }
  TempDir dir;
  FakeFiles files{dir.path()};
};

TEST_F(EmployeeFileTest, ReadsRecordsByNumberThroughOneOpenFile) {
  std::string bytes = record("ADAMS") + record("BAKER") + std::string(64, 'C');  // 320 bytes
  dir.write("EMPLFILE.INF", bytes);
  const int opens = files.count(FileOp::kOpen);
  EmplFile f = open("emplfile.inf");
  EXPECT_EQ(f.record_count(), 3);
  EXPECT_EQ(f.read(2).emplname, "BAKER" + std::string(15, '#'));
  EXPECT_EQ(f.read(1).emplname, "ADAMS" + std::string(15, '#'));
  // The third record lies partly beyond the end: blanks pad it.
  EXPECT_EQ(f.read_raw(3), std::string(64, 'C') + std::string(64, ' '));
  // Wholly beyond the end: all blanks, so its seniority is blank.
  EXPECT_EQ(f.read(9).seniority, "    ");
  EXPECT_EQ(files.count(FileOp::kOpen) - opens, 1);
  // A field alone reads as it does in its record, the blanks beyond the end
  // too: the third record's field 4 lies across the end. Fields that run past
  // the record's 128 bytes are cut there, and one that starts beyond it is
  // empty.
  for (const FieldTable& fields :
       {usual_fields(), fields_of_widths({60, 50, 30, 10, 0, 1, 1, 1})}) {
    for (std::int64_t n : {1, 2, 3, 9}) {
      for (int k = 1; k <= 8; ++k) {
        const FieldSpan span = *FieldSpan::of(fields, k, "EMPLFILE.INF");
        EXPECT_EQ(f.read_span(n, span), span.text_of(f.read_raw(n)))
            << "record " << n << ", field " << k;
      }
    }
  }
}

TEST_F(EmployeeFileTest, RecordZeroIsABadRecordNumber) {
  dir.write("EMPLFILE.INF", record("ADAMS"));
  EmplFile f = open("EMPLFILE.INF");
  for (std::int64_t n : {0LL, -1LL, 16777216LL}) {
    for (auto read : {std::function<void()>([&] { f.read(n); }), std::function<void()>([&] {
                        f.read_span(n, *FieldSpan::of(usual_fields(), 3, "EMPLFILE.INF"));
                      })}) {
      auto stop = stop_of(read);
      ASSERT_TRUE(stop) << n;
      EXPECT_EQ(stop->message(),
                "Bad record number (EMPLFILE.INF, record " + std::to_string(n) + ")");
    }
  }
}

}  // namespace
}  // namespace crew
