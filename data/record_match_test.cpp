/*
 * Runs match_employees on short lists of fixed-width records and compares the row indexes it
 * returns. layout() sets the field widths and record() pads its texts to the same widths, so the
 * two must change together. One test varies the rows against a file of six employees; the other
 * covers keys shared by several records.
 */
#include "data/record_match.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

// Name (10), employee number (4), seniority (3), then job choices (5).
RecordLayout layout() {
  FieldTable t;
  // The widths add up to 22 bytes, so what record() takes as rest begins after field 8.
  const int widths[] = {10, 4, 3, 0, 0, 0, 0, 5};
  for (int k = 1; k <= 8; ++k)
    t.set(k, {"F" + std::to_string(k), static_cast<std::int16_t>(widths[k - 1])});
  t.fieldcount = 8;
  return *RecordLayout::of(t, "EMPLFILE.INF");
}

// Name and choices are padded on the right, number and seniority on the left. A number over 4
// characters or a seniority over 3 would make the unsigned subtraction wrap, so callers must keep
// within those widths.
std::string record(std::string name, std::string number, std::string seniority,
                   std::string choices = "", std::string rest = "") {
  name.resize(10, ' ');
  number.insert(0, 4 - number.size(), ' ');
  seniority.insert(0, 3 - seniority.size(), ' ');
  choices.resize(5, ' ');
  std::string r = name + number + seniority + choices + rest;
  r.resize(kRecordLength, ' ');
  return r;
}

TEST(MatchEmployees, EachRowFindsItsEmployeeWhateverTheOrder) {
  // Half of the employees have no number, so that the keys on name and seniority have to do the
  // pairing when their records change.
  const std::vector<std::string> file = {
      record("ADAMS", "11", "3"), record("BAKER", "12", "7"), record("CLARK", "13", "9"),
      record("DAVIS", "", "20"),  record("EVANS", "", "21"),  record("FROST", "", "22"),
  };
  // The result has one entry per record of the file, not per row. With BAKER taken out and GRANT
  // put in, BAKER gets -1, and row 5, which is GRANT, appears nowhere in the expected list.
  static const struct {
    const char* what;
    std::vector<std::string> rows;
    std::vector<long> expected;  // for each record of the file, its row
  } cases[] = {
      {"sorted the other way, unchanged",
       {file[5], file[4], file[3], file[2], file[1], file[0]},
       {5, 4, 3, 2, 1, 0}},
      {"the bytes after field 8 aside",
       {record("ADAMS", "11", "3", "", "x"), file[1], file[2], file[3], file[4], file[5]},
       {0, 1, 2, 3, 4, 5}},
      {"a changed name by its employee number, a changed seniority by its name",
       {record("ADAMZ", "11", "3"), file[1], file[2], record("DAVIS", "", "25"), file[4], file[5]},
       {0, 1, 2, 3, 4, 5}},
      {"a changed name without a number by its seniority",
       {file[0], file[1], file[2], file[3], record("EVANZ", "", "21"), file[5]},
       {0, 1, 2, 3, 4, 5}},
      {"one taken out, one put in",
       {file[0], file[2], file[3], file[4], file[5], record("GRANT", "14", "30")},
       {0, -1, 1, 2, 3, 4}},
      {"name and seniority both changed: a new employee in place of the old",
       {file[0], file[1], file[2], file[3], file[4], record("FROSZ", "", "23")},
       {0, 1, 2, 3, 4, -1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_employees(file, c.rows, layout()), c.expected) << c.what;
  }
}

TEST(MatchEmployees, AKeyThatNamesTwoRecordsPairsNeither) {
  // Two changed records of one name, without numbers, and their seniority
  // changed too: nothing tells which is which.
  const std::vector<std::string> file = {record("SMITH", "", "3"), record("SMITH", "", "4")};
  // Seniorities 5 and 6 match neither 3 nor 4, so the name is the only key in common, and it names
  // two records on each side.
  const std::vector<std::string> rows = {record("SMITH", "", "5"), record("SMITH", "", "6")};
  EXPECT_EQ(match_employees(file, rows, layout()), (std::vector<long>{-1, -1}));
  // Two records alike pair one each, in order.
  const std::vector<std::string> twins = {record("SMITH", "", "3"), record("SMITH", "", "3")};
  // Equal fields are paired before the keys are tried, so the rule that a key must name a single
  // record does not hold these back.
  EXPECT_EQ(match_employees(twins, twins, layout()), (std::vector<long>{0, 1}));
}

}  // namespace
}  // namespace crew
