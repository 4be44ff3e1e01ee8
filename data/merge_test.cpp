/*
 * Hands merge_changes whole files as byte strings (base, ours, theirs) and compares both parts of
 * its answer: the merged bytes and the list of conflicts, order included. The first two tests use
 * the default, where a conflict leaves no bytes; the last asks for kKeepTheirs, where bytes and
 * conflicts come together. Employee records are built by record() in the columns that
 * usual_fields() lays out, so a new width in one needs the same change in the other.
 */
#include "data/merge.h"

#include <gtest/gtest.h>

#include <ostream>

#include "data/employee_file.h"

namespace crew {

// GoogleTest finds this through the argument's namespace, so it has to stand in crew itself: that
// lookup would pass over the unnamed namespace below, and a failed comparison would show raw
// bytes.
void PrintTo(const MergeConflict& c, std::ostream* os) {
  *os << c.key << ", " << c.field << ": " << c.base << " / " << c.ours << " / " << c.theirs;
}

namespace {

// The widths 20, 6, 5, 8, 14, 4, 3 and 20 follow one another without gaps, so Seniority begins
// after 26 characters and Phone after 39, which is where record() puts them.
FieldTable usual_fields() {
  FieldTable t;
  const char* names[] = {"Name",  "Number",           "Seniority",     "Hired",
                         "Phone", "Preferred shifts", "Preferred job", "Job choices"};
  const int widths[] = {20, 6, 5, 8, 14, 4, 3, 20};
  // Fields are numbered from 1 and the arrays from 0, hence k - 1.
  for (int k = 1; k <= 8; ++k) t.set(k, {names[k - 1], static_cast<std::int16_t>(widths[k - 1])});
  t.fieldcount = 8;
  return t;
}

// Pads each part to its column and the whole to kRecordLength. A name over 20 characters is cut,
// but seniority may have at most 5 and phone at most 14: the unsigned subtraction would wrap for a
// longer one and ask for a huge string.
std::string record(const std::string& name, const std::string& seniority,
                   const std::string& phone = "") {
  std::string r = name;
  r.resize(20, ' ');
  // Number is the same in every record, so only name and seniority tell these employees apart.
  r += "     1";
  r += std::string(5 - seniority.size(), ' ') + seniority;
  r += "        ";
  // Values shorter than their field go to its right end: "555-0100" gets six blanks before it.
  r += std::string(14 - phone.size(), ' ') + phone;
  r.resize(kRecordLength, ' ');
  return r;
}

// The count on the first line agrees with the jobs below it; a side with a count of 3 over one job
// serves as the unreadable file in the last test.
const char* const kJobs = "2\r\n1,\"A\",\"Welder\",\"9.50\"\r\n2,\"B\",\"Cook\",\"8.00\"\r\n";

TEST(Merge, TwoChangesOfOneFileMadeOneFieldByField) {
  static const struct {
    const char* what;
    DataFile file;
    const char* base;
    const char* ours;
    const char* theirs;
    // When both sides are alike, the bytes expected are theirs as they stand ("2,"7","1"" stays on
    // one line). When each adds something, the file is laid out anew, with the count and each item
    // on lines of their own.
    std::optional<std::string> merged;  // nullopt: conflicts
    // One entry for each field, so two different tasks added at the same place give two, with an
    // empty base. The work force gives a single entry holding the whole list: "gg" is "3 3" and
    // "ggk" is "3 3 7".
    std::vector<MergeConflict> conflicts;
  } cases[] = {
      {"one side only",
       DataFile::kJobList,
       kJobs,
       kJobs,
       "2\r\n1,\"A\",\"Welder\",\"9.75\"\r\n2,\"B\",\"Cook\",\"8.00\"\r\n",
       "2\r\n1,\"A\",\"Welder\",\"9.75\"\r\n2,\"B\",\"Cook\",\"8.00\"\r\n",
       {}},
      {"two jobs apart",
       DataFile::kJobList,
       kJobs,
       "2\r\n1,\"A\",\"Welder\",\"9.75\"\r\n2,\"B\",\"Cook\",\"8.00\"\r\n",
       "2\r\n1,\"A\",\"Welder\",\"9.50\"\r\n2,\"B\",\"Chef\",\"8.00\"\r\n",
       "2\r\n1,\"A\",\"Welder\",\"9.75\"\r\n2,\"B\",\"Chef\",\"8.00\"\r\n",
       {}},
      {"one field two ways",
       DataFile::kJobList,
       kJobs,
       "2\r\n1,\"A\",\"Welder\",\"9.75\"\r\n2,\"B\",\"Cook\",\"8.00\"\r\n",
       "2\r\n1,\"A\",\"Welder\",\"10.00\"\r\n2,\"B\",\"Cook\",\"8.00\"\r\n",
       std::nullopt,
       {{"job 1", "base wage", "9.50", "9.75", "10.00"}}},
      {"the same field alike",
       DataFile::kDefaults,
       "2,\"7\",\"0\"",
       "2,\"7\",\"1\"",
       "2,\"7\",\"1\"",
       "2,\"7\",\"1\"",
       {}},
      {"an item added beside a changed one",
       DataFile::kDefaults,
       "2,\"7\",\"0\"",
       "3,\"7\",\"0\",\"14\"",
       "2,\"15\",\"0\"",
       "3\r\n\"15\"\r\n\"0\"\r\n\"14\"\r\n",
       {}},
      {"a task added on each side",
       DataFile::kTasks,
       "1\r\n\"Dock\",\"01041\"\r\n",
       "2\r\n\"Dock\",\"01041\"\r\n\"Yard\",\"01052\"\r\n",
       "2\r\n\"Dock\",\"01041\"\r\n\"Gate\",\"01062\"\r\n",
       std::nullopt,
       {{"task 2", "name", "", "Yard", "Gate"}, {"task 2", "staffing code", "", "01052", "01062"}}},
      {"the work force two ways",
       DataFile::kForce,
       "\"gg\"\r\n",
       "\"ggk\"\r\n",
       "\"g\"\r\n",
       std::nullopt,
       {{"work force", "tasks", "3 3", "3 3 7", "3"}}},
  };
  for (const auto& c : cases) {
    // An empty field table will do, since no case here is an employee file.
    const Merge m = merge_changes(c.file, c.base, c.ours, c.theirs, FieldTable{});
    EXPECT_EQ(m.bytes, c.merged) << c.what;
    // Named as field_changes names the fields.
    EXPECT_EQ(m.conflicts, c.conflicts) << c.what;
  }
}

TEST(Merge, EmployeesByWhoTheyAre) {
  const FieldTable fields = usual_fields();
  const std::string adams = record("ADAMS", "3");
  const std::string baker = record("BAKER", "7");
  const std::string clark = record("CLARK", "12");
  // Records stand end to end with no line breaks, so files are made by joining strings.
  const std::string base = adams + baker + clark;
  // A phone number changed on screen, a seniority in the spreadsheet: both.
  Merge m =
      merge_changes(DataFile::kEmployees, base, adams + record("BAKER", "7", "555-0100") + clark,
                    adams + baker + record("CLARK", "13"), fields);
  // ASSERT rather than EXPECT, because the next line reads through the optional.
  ASSERT_TRUE(m.bytes) << m.conflicts.size();
  EXPECT_EQ(*m.bytes, adams + record("BAKER", "7", "555-0100") + record("CLARK", "13"));
  // One taken out, one hired on the other side: both.
  m = merge_changes(DataFile::kEmployees, base, adams + clark, base + record("DAVIS", "20"),
                    fields);
  ASSERT_TRUE(m.bytes);
  EXPECT_EQ(*m.bytes, adams + clark + record("DAVIS", "20"));
  // The same field two ways: the three values.
  m = merge_changes(DataFile::kEmployees, base, adams + record("BAKER", "8") + clark,
                    adams + record("BAKER", "9") + clark, fields);
  EXPECT_FALSE(m.bytes);
  // The key takes its seniority from the base: 7, neither the 8 nor the 9.
  EXPECT_EQ(m.conflicts, (std::vector<MergeConflict>{{"7 BAKER", "Seniority", "7", "8", "9"}}));
  // Taken out on one side, changed on the other.
  m = merge_changes(DataFile::kEmployees, base, adams + clark,
                    adams + record("BAKER", "7", "555") + clark, fields);
  EXPECT_FALSE(m.bytes);
  EXPECT_EQ(
      m.conflicts,
      (std::vector<MergeConflict>{{"7 BAKER", "the record", "there", "taken out", "changed"}}));
}

// A save refused for another's change keeps the user's work: every field
// only the user changed lands on the file as it is now, and each field both
// changed keeps the other's value and is named.
TEST(Merge, KeepingTheirsAppliesOursWhereverTheirsLeftItAndNamesTheRest) {
  const FieldTable fields = usual_fields();
  const std::string adams = record("ADAMS", "3");
  const std::string baker = record("BAKER", "7");
  const std::string clark = record("CLARK", "12");
  const std::string base = adams + baker + clark;
  static const std::string jobs_ours =
      "2\r\n1,\"A\",\"Welder\",\"9.75\"\r\n2,\"B\",\"Chef\",\"8.00\"\r\n";
  static const std::string jobs_theirs =
      "2\r\n1,\"A\",\"Welder\",\"10.00\"\r\n2,\"B\",\"Cook\",\"8.00\"\r\n";
  const struct {
    const char* what;
    DataFile file;
    std::string base, ours, theirs;
    std::optional<std::string> merged;
    // In the second case BAKER ends with seniority 9 from theirs and the phone from ours, and only
    // the seniority is named. When a side cannot be read, theirs comes back byte for byte with one
    // entry for the whole file.
    std::vector<MergeConflict> conflicts;
  } cases[] = {
      {"a wage both changed, a description one side",
       DataFile::kJobList,
       kJobs,
       jobs_ours,
       jobs_theirs,
       "2\r\n1,\"A\",\"Welder\",\"10.00\"\r\n2,\"B\",\"Chef\",\"8.00\"\r\n",
       {{"job 1", "base wage", "9.50", "9.75", "10.00"}}},
      {"a seniority both changed, a phone one side",
       DataFile::kEmployees,
       base,
       adams + record("BAKER", "8", "555-0100") + clark,
       adams + record("BAKER", "9") + record("CLARK", "13"),
       adams + record("BAKER", "9", "555-0100") + record("CLARK", "13"),
       {{"7 BAKER", "Seniority", "7", "8", "9"}}},
      {"taken out on screen, changed by the other",
       DataFile::kEmployees,
       base,
       adams + clark + record("DAVIS", "20"),
       adams + record("BAKER", "7", "555") + clark,
       adams + record("BAKER", "7", "555") + clark + record("DAVIS", "20"),
       {{"7 BAKER", "the record", "there", "taken out", "changed"}}},
      {"a side that cannot be read",
       DataFile::kJobList,
       kJobs,
       jobs_ours,
       "3\r\n1,\"A\",\"Welder\",\"9.50\"\r\n",
       "3\r\n1,\"A\",\"Welder\",\"9.50\"\r\n",
       {{"JOBLIST.INF", "the file", "", "changed", "changed"}}},
  };
  for (const auto& c : cases) {
    const Merge m =
        merge_changes(c.file, c.base, c.ours, c.theirs, fields, OnConflict::kKeepTheirs);
    EXPECT_EQ(m.bytes, c.merged) << c.what;
    EXPECT_EQ(m.conflicts, c.conflicts) << c.what;
  }
}

}  // namespace
}  // namespace crew
