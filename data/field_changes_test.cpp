/*
 * Checks how two versions of a data file are compared, first as a flat list of field changes, then
 * grouped by record with what became of each. The cases give the files as raw bytes, so reading
 * them is tested along with the comparing. Employee records are built by record(), whose columns
 * must agree with the widths that usual_fields() sets. PrintTo stands in namespace crew and not in
 * the unnamed one, because GoogleTest finds it through the namespace of FieldChange.
 */
#include "data/field_changes.h"

#include <gtest/gtest.h>

#include <ostream>

#include "data/employee_file.h"

namespace crew {

// A change as a failing test shows it.
void PrintTo(const FieldChange& c, std::ostream* os) {
  *os << c.key << ", " << c.field << ": \"" << c.old_value << "\" => \"" << c.new_value << "\"";
}

namespace {

// The widths add up to 80, and the first seven to 60, the offset at which record() puts the job
// choices. The expected changes name the fields by these texts, so a new name or width here must
// be carried through to the cases and to record().
FieldTable usual_fields() {
  FieldTable t;
  const char* names[] = {"Name",  "Number",           "Seniority",     "Hired",
                         "Phone", "Preferred shifts", "Preferred job", "Job choices"};
  const int widths[] = {20, 6, 5, 8, 14, 4, 3, 20};
  // Field slots count from 1 while the arrays count from 0.
  for (int k = 1; k <= 8; ++k) t.set(k, {names[k - 1], static_cast<std::int16_t>(widths[k - 1])});
  t.fieldcount = 8;
  return t;
}

// Builds one employee record column by column; phone, hiring date, shifts and preferred job stay
// blank, so they never show up among the changes. `seniority` may have at most five characters,
// since the length of its padding is an unsigned subtraction that would wrap round below zero.
std::string record(const std::string& name, const std::string& seniority,
                   const std::string& choices = "") {
  std::string r = name;
  r.resize(20, ' ');
  r += "     1";
  // Right-aligned in its five columns: "12" is stored as three blanks and "12". The expected keys,
  // such as "12 CLARK" or "7 BAKER", have no such blanks.
  r += std::string(5 - seniority.size(), ' ') + seniority;
  r.resize(20 + 6 + 5 + 8 + 14 + 4 + 3, ' ');
  r += choices;
  r.resize(kRecordLength, ' ');
  return r;
}

// In the work-force case 'g' has code 103 and 'k' 107, so "gg" to "ggk" reads as tasks "3 3" to "3
// 3 7". An empty work force where no file was gives no change, because both sides read as "". The
// last case announces one task and holds none, so only the sizes can be told, 3 and 19 bytes.
TEST(FieldChanges, EachFileByItsRecordsAndFields) {
  const FieldTable fields = usual_fields();
  static const struct {
    DataFile file;
    const char* old_bytes;
    const char* new_bytes;
    std::vector<FieldChange> changes;
  } cases[] = {
      {DataFile::kDefaults,
       "4,\"7\",\"0\",\"14\",\"n\"",
       "4,\"7\",\"0\",\"14\",\"y\"",
       {{"item 4", "Sound", "n", "y"}}},
      {DataFile::kJobList,
       "1\r\n1,\"A\",\"Welder\",\"9.50\"\r\n",
       "2\r\n1,\"A\",\"Welder\",\"9.75\"\r\n2,\"B\",\"Cook\",\"8\"\r\n",
       {{"job 1", "base wage", "9.50", "9.75"},
        {"job 2", "bracket", "", "B"},
        {"job 2", "description", "", "Cook"},
        {"job 2", "base wage", "", "8"}}},
      {DataFile::kTasks,
       "1\r\n\"Dock\",\"01041\"\r\n",
       "1\r\n\"Dock crew\",\"01041\"\r\n",
       {{"task 1", "name", "Dock", "Dock crew"}}},
      {DataFile::kFields,
       "1\r\n\"Name\",20\r\n",
       "1\r\n\"Name\",24\r\n",
       {{"field 1", "width", "20", "24"}}},
      {DataFile::kForce, "\"gg\"\r\n", "\"ggk\"\r\n", {{"work force", "tasks", "3 3", "3 3 7"}}},
      {DataFile::kForce, nullptr, "\"\"\r\n", {}},
      // Bytes no reader takes: the file as a whole.
      {DataFile::kTasks,
       "1\r\n",
       "1\r\n\"Dock\",\"01041\"\r\n",
       {{"TASK.INF", "the file", "3 bytes", "19 bytes"}}},
  };
  for (const auto& c : cases) {
    // A null pointer stands for a file that is not there; it is tested first because a std::string
    // must not be made from null.
    const auto side = [](const char* b) {
      return b ? std::optional<std::string>(b) : std::nullopt;
    };
    EXPECT_EQ(field_changes(c.file, side(c.old_bytes), side(c.new_bytes), fields), c.changes)
        << file_name(c.file) << " " << (c.new_bytes ? c.new_bytes : "");
  }
}

// Guards the matching of records: compared by position alone, CLARK would be set against BAKER
// once BAKER is gone, and both would seem changed.
TEST(FieldChanges, AnEmployeeAddedOrRemovedChangesNoOther) {
  const FieldTable fields = usual_fields();
  const std::string adams = record("ADAMS", "3");
  const std::string baker = record("BAKER", "7");
  // A job choice is one character whose code is the job number plus 32: '$' is 36 for job 4, '('
  // is 40 for job 8.
  const std::string clark = record("CLARK", "12", "$(");  // jobs 4 and 8
  const std::string old_file = adams + baker + clark;
  // BAKER removed: only his fields, though CLARK moved up a record.
  EXPECT_EQ(field_changes(DataFile::kEmployees, old_file, adams + clark, fields),
            (std::vector<FieldChange>{{"7 BAKER", "Name", "BAKER", ""},
                                      {"7 BAKER", "Number", "1", ""},
                                      {"7 BAKER", "Seniority", "7", ""}}));
  // CLARK's seniority and job choices changed: by his new key.
  EXPECT_EQ(field_changes(DataFile::kEmployees, old_file,
                          adams + baker + record("CLARK", "13", "("), fields),
            (std::vector<FieldChange>{{"13 CLARK", "Seniority", "12", "13"},
                                      {"13 CLARK", "Job choices", "4 8", "8"}}));
}

// The last case has one record for the whole file: its bytes promise a task that is missing, so no
// task can be named, and the key is the file's name.
TEST(RecordChanges, EachRecordWithWhatBecameOfIt) {
  const FieldTable fields = usual_fields();
  const std::string adams = record("ADAMS", "3");
  const std::string baker = record("BAKER", "7");
  static const struct {
    const char* what;
    DataFile file;
    std::optional<std::string> old_bytes;
    std::optional<std::string> new_bytes;
    std::vector<std::pair<std::string, RecordFate>> records;
  } cases[] = {
      {"an employee changed and one put in",
       DataFile::kEmployees,
       adams,
       record("ADAMS", "4") + baker,
       {{"4 ADAMS", RecordFate::kChanged}, {"7 BAKER", RecordFate::kAdded}}},
      {"an employee taken out",
       DataFile::kEmployees,
       adams + baker,
       baker,
       {{"3 ADAMS", RecordFate::kRemoved}}},
      {"a job put in",
       DataFile::kJobList,
       "1\r\n1,\"A\",\"Welder\",\"9.50\"\r\n",
       "2\r\n1,\"A\",\"Welder\",\"9.50\"\r\n2,\"B\",\"Cook\",\"8\"\r\n",
       {{"job 2", RecordFate::kAdded}}},
      {"a task taken out",
       DataFile::kTasks,
       "2\r\n\"Dock\",\"01041\"\r\n\"Yard\",\"01052\"\r\n",
       "1\r\n\"Dock\",\"01041\"\r\n",
       {{"task 2", RecordFate::kRemoved}}},
      {"an item changed",
       DataFile::kDefaults,
       "4,\"7\",\"0\",\"14\",\"n\"",
       "4,\"7\",\"0\",\"14\",\"y\"",
       {{"item 4", RecordFate::kChanged}}},
      {"a file that was not there",
       DataFile::kTasks,
       std::nullopt,
       "1\r\n",
       {{"TASK.INF", RecordFate::kAdded}}},
  };
  for (const auto& c : cases) {
    const std::vector<RecordChange> got = record_changes(c.file, c.old_bytes, c.new_bytes, fields);
    std::vector<std::pair<std::string, RecordFate>> records;
    // The fields of all groups put back in one row must equal what field_changes returns, which
    // shows that grouping loses, repeats and reorders nothing.
    std::vector<FieldChange> flat;
    for (const RecordChange& r : got) {
      records.emplace_back(r.key, r.fate);
      for (const FieldChange& f : r.fields) {
        EXPECT_EQ(f.key, r.key) << c.what;
        flat.push_back(f);
      }
    }
    EXPECT_EQ(records, c.records) << c.what;
    EXPECT_EQ(flat, field_changes(c.file, c.old_bytes, c.new_bytes, fields)) << c.what;
  }
}

}  // namespace
}  // namespace crew
