// The employees on screen: hiring, a refused job choice, removing, the name
// order and the search; the file read once.
#include "schedule/employee_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data/employee_file.h"
#include "data/field_file.h"
#include "data/file_names.h"
#include "load/emplfile.h"
#include "schedule/schedule_test_rig.h"
#include "transfer/transfer.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

constexpr int kFormValueColumn = 34;

struct EmployeesTest : ScheduleRig, ::testing::Test {
  EmployeesTest() {
    sample();
    saved = file("EMPLFILE.INF");
  }
  // Record n (1-based) as the programs read it.
  EmployeeRecord record(std::int64_t n) {
    const FieldTable fields = *read_field_file(file("EMPLOYEE.INF"), "EMPLOYEE.INF");
    EmplFile f("EMPLFILE.INF", files().open_records("EMPLFILE.INF"),
               *RecordLayout::of(fields, "EMPLFILE.INF"));
    return f.read(n);
  }
  std::int64_t records() {
    return emplcount_for_length(static_cast<std::int64_t>(file("EMPLFILE.INF").size()));
  }
  // The record number of the sample's employee of this name.
  std::int64_t number_of(const std::string& name) {
    for (std::int64_t n = 1; n <= records(); ++n) {
      if (record(n).emplname.starts_with(name)) return n;
    }
    return 0;
  }
  // Opens the browser and searches for `name`.
  void find(const std::string& name) { keys().type("e/" + name + "\r"); }
  // What the form says of its field, rows 15 to 18 joined, on the screen on
  // which SCHEDULE waited for key n.
  std::string meaning(std::size_t n) {
    std::string out;
    for (int r = 15; r <= 18; ++r) {
      const std::string t = text(n, r);
      if (!t.empty()) out += (out.empty() ? "" : " ") + t;
    }
    return out;
  }
  std::string saved;
};

TEST_F(EmployeesTest, AHiredEmployeeIsSavedWithEveryFieldAsTypedAndPadded) {
  // "a" opens the new record's form at the name; Tab goes from field to
  // field: name, number, seniority, hire date, telephone, preferred shifts,
  // preferred job, job choices.
  keys().type("ea").type("NEWMAN, NORA\t4711\t1\t06-01-26\t555-0199\t21\t\t20 11").type("\x1bs");
  keys().type("\x1b");  // back to the menu
  run();
  ASSERT_EQ(records(), 81);
  const EmployeeRecord r = record(81);
  EXPECT_EQ(r.emplname, "NEWMAN, NORA        ");
  EXPECT_EQ(r.emplnumber, "  4711");
  EXPECT_EQ(r.seniority, "    1");
  EXPECT_EQ(r.hiredate, "06-01-26");
  EXPECT_EQ(r.phone, "      555-0199");
  EXPECT_EQ(r.prefshifts, "21  ");
  EXPECT_EQ(r.prefjob, "   ");
  // Each job choice is the character of code 32 + its number: 20 is "4", 11 "+".
  EXPECT_EQ(r.jobchoices, "4+" + blanks(18));
  EXPECT_EQ(file("EMPLFILE.INF").substr(0, 80 * 128), saved) << "the other records as they were";
  EXPECT_EQ(file("EMPLFILE.BAK"), saved);
  // The form said what the fields mean as they were typed.
  bool shifts_meant = false;
  for (std::size_t k = 0; k < 60; ++k) {
    shifts_meant = shifts_meant || meaning(k).ends_with("Swing, then Days.");
  }
  EXPECT_TRUE(shifts_meant);
  // The menu counts the new employee.
  EXPECT_EQ(text(17), " Workplace: 81 employees, 20 jobs, 15 tasks");
}

TEST_F(EmployeesTest, TheFormShowsEachFieldWithItsNameWidthAndMeaning) {
  find("MILLER, J");
  keys().type("\r\t\t\t\t\t\t\t");
  run();
  const std::int64_t n = number_of("MILLER, JAMES");
  // "e/MILLER, J" and Enter are 12 keys, the form's Enter the 13th; the
  // seventh Tab opens the job choices.
  const std::size_t at_choices = 20;
  EXPECT_EQ(text(at_choices, 2),
            blanks(27) + "\xba * EMPLOYEE RECORD " + std::to_string(n) + " * \xba");
  // Name, width and value of each field; the value from column 34, the
  // field's extent that the value leaves free in dots (code 250).
  EXPECT_EQ(text(at_choices, 5),
            "  " + fit("Name", 22) + " (20)    MILLER, JAMES" + std::string(7, '\xfa'));
  EXPECT_EQ(text(at_choices, 7), "  " + fit("Seniority", 22) + " (5)     3\xfa\xfa\xfa\xfa");
  EXPECT_EQ(text(at_choices, 11), "  " + fit("Preferred job", 22) + " (3)     9\xfa\xfa");
  EXPECT_EQ(text(at_choices, 12), "  " + fit("Job choices", 22) + " (20)    9 4");
  EXPECT_EQ(meaning(at_choices),
            "Job choices, in the employee's order: 9 Maintenance mechanic, 4 Forklift operator.");
  EXPECT_EQ(meaning(at_choices - 1), "Preferred (permanent) job: 9 Maintenance mechanic.");
  EXPECT_EQ(meaning(at_choices - 2),
            "Preferred shifts, most preferred first (1 Days, 2 Swing, 3 Grave, 4 Relief): Grave.");
  EXPECT_EQ(meaning(at_choices - 5), "Seniority 3: active, scheduled by seniority, lowest first.");
}

TEST_F(EmployeesTest, AJobChoiceOfAJobThatIsNotThereIsRefusedWithTheRecordNamed) {
  find("MILLER, J");
  keys().type("\r\t\t\t\t\t\t\t 25\x1bs");
  run();
  const std::int64_t n = number_of("MILLER, JAMES");
  EXPECT_EQ(file("EMPLFILE.INF"), saved);
  EXPECT_EQ(file("EMPLFILE.BAK"), "<none>");
  // The refusal names the record and the field, and the form is open again.
  EXPECT_EQ(text(24), "Not saved: record " + std::to_string(n) + ", field 8 (Job choices)");
  EXPECT_EQ(text(20), "! job choice 3 names job 25, which is not in JOBLIST.INF (jobs 1 to 20)");
  EXPECT_EQ(text(2), blanks(27) + "\xba * EMPLOYEE RECORD " + std::to_string(n) + " * \xba");
  EXPECT_EQ(screen().cell(5, 1).ch, ' ');
  EXPECT_EQ(screen().cell(12, 1).ch, '!') << "the job choices marked";
}

// One fault, one wording: job 123 typed as a job choice stands in the field
// as typed, and the form says of it what crewdata import says of the same
// value in a CSV row.
TEST_F(EmployeesTest, TheFormAndTheImportWordAJobChoiceBeyondTheJobListAlike) {
  find("CARTER, D");
  keys().type("\r\t\t\t\t\t\t\t 123");
  run();
  EXPECT_EQ(screen_text(screen(), 12, kFormValueColumn, 8), "19 8 123") << "the field as kept";
  const std::string means = text(15) + " " + text(16) + " " + text(17);
  EXPECT_NE(means.find("123 (not in JOBLIST.INF)"), std::string::npos) << means;
  const std::string form_says = text(20);

  FakeDevices other;
  ASSERT_TRUE(sample::write_sample(*other.files.memory()).written);
  transfer::ExportResult csv = transfer::export_csv(*other.files.memory(), DataFile::kEmployees);
  const std::size_t at = csv.csv.find("\"19 8\"");
  ASSERT_NE(at, std::string::npos);
  csv.csv.replace(at, 6, "\"19 8 123\"");
  const transfer::ImportResult imported =
      transfer::import_csv(*other.files.memory(), DataFile::kEmployees, csv.csv, "employees.csv");
  ASSERT_EQ(imported.problems.size(), 1u);
  EXPECT_EQ(form_says, "! " + imported.problems.front().what);
  EXPECT_EQ(imported.problems.front().what,
            "job choice 3 names job 123, which is not in JOBLIST.INF (jobs 1 to 20)");
}

// Each key a field of the form refuses says why on the message row (sound
// is off in the sample), and the field keeps what it held.
TEST_F(EmployeesTest, EveryKeyTheFormRefusesSaysWhy) {
  static const struct {
    const char* tabs;  // to the field, from the name
    const char* typed;
    const char* says;
  } cases[] = {
      {"", "\b\b\b\b\b\b\b\b\b\b\b\b\bAAAAAAAAAAAAAAAAAAAAA", "Name holds at most 20 characters"},
      {"\t", "X", "Employee number takes a whole number: digits, not \"X\""},
      {"\t\t", "-", "Seniority takes a whole number: digits, not \"-\""},
      {"\t\t\t\t\t", "5",
       "Preferred shifts takes the shifts 1 Days, 2 Swing, 3 Grave, 4 Relief, not \"5\""},
      {"\t\t\t\t\t", "11",
       "Preferred shifts: Days is among the preferred shifts already: each shift stands once, "
       "most preferred first"},
      {"\t\t\t\t\t\t\t", " 300",
       "Job choices: \"300\" is not a job number (0 to 223; 0 stands for a blank)"},
  };
  for (const auto& c : cases) {
    ScheduleRig rig;
    rig.sample();
    rig.keys().type("e/CARTER, D\r\r").type(c.tabs).type(c.typed);
    rig.run();
    EXPECT_EQ(rig.message(), c.says) << c.typed;
  }
}

TEST_F(EmployeesTest, ARemovedEmployeeLeavesTheOthersAsTheyWere) {
  const std::int64_t n = number_of("MILLER, JAMES");
  find("MILLER, J");
  keys().type("rys");
  run();
  EXPECT_EQ(text(13, 24), blanks(25) + "Remove MILLER, JAMES (Y/N) ?");
  ASSERT_EQ(records(), 79);
  const std::string now = file("EMPLFILE.INF");
  const auto cut = static_cast<std::size_t>((n - 1) * 128);
  EXPECT_EQ(now, saved.substr(0, cut) + saved.substr(cut + 128));
}

TEST_F(EmployeesTest, TheNameOrderAndTheSearch) {
  // "o" keeps the cursor on its record (the first in seniority order, a
  // deleted one, last by name); Home goes to the top.
  keys().type("eo").key(KeyEvent::kHome);
  keys().type("/mil").type("\x1bo").function_key(3).type("12");
  run();
  // The names as the programs' sort orders them.
  std::vector<std::string> names;
  for (std::int64_t n = 1; n <= records(); ++n) names.push_back(record(n).emplname);
  std::stable_sort(names.begin(), names.end());
  const Screen& top = *recorder.before_key(3);
  for (int r = 0; r < 18; ++r) {
    EXPECT_EQ(screen_text(top, 5 + r, 9, 20), names[static_cast<std::size_t>(r)]) << r;
  }
  EXPECT_EQ(trimmed(top, 23), "80 employees (at most 500), in name order");
  // Letters jump to a name (in any letter case), digits to a seniority.
  const Screen& searched = *recorder.before_key(7);
  EXPECT_EQ(trimmed(searched, 23), "Search: mil");
  auto cursor_row = [](const Screen& s) {
    for (int r = 5; r <= 22; ++r) {
      if (s.cell(r, 9).attr == attr_of(0, 7)) return r;
    }
    return 0;
  };
  const int row = cursor_row(searched);
  ASSERT_NE(row, 0);
  EXPECT_EQ(screen_text(searched, row, 9, 13), "MILLER, JAMES");
  // Seniority 12 twice, in seniority order: a tie, shown with "=".
  const int tie = cursor_row(screen());
  ASSERT_NE(tie, 0);
  EXPECT_EQ(text(23), "Search: 12");
  EXPECT_EQ(screen_text(screen(), tie, 1, 8), "    12= ");
  EXPECT_EQ(screen_text(screen(), tie + 1, 1, 8), "    12= ");
  EXPECT_EQ(screen_text(screen(), tie + 2, 1, 8), "    13  ");
}

// A search that finds nothing says so (sound is off in the sample), and the
// letters typed so far stay.
TEST_F(EmployeesTest, ASearchThatFindsNoNameSaysSo) {
  keys().type("e/miq");
  run();
  EXPECT_EQ(text(23), "Search: mi");
  EXPECT_EQ(text(24), "No name begins with \"miq\"");
}

TEST_F(EmployeesTest, EmplfileIsReadOnceWhenTheBrowserOpens) {
  std::vector<std::string> before;
  hooked.on_key = [&](const KeyEvent& e) {
    if (e.kind == KeyEvent::Kind::kChar && e.code == 'e' && before.empty()) {
      before = fake.files.opened();
    }
  };
  keys().type("e").key(KeyEvent::kPageDown).key(KeyEvent::kEnd).type("o").key(KeyEvent::kHome);
  keys().type("\r\x1b");
  run();
  const std::vector<std::string> all = fake.files.opened();
  const auto emplfile = [](const std::string& path) { return path.ends_with("EMPLFILE.INF"); };
  EXPECT_EQ(std::count_if(all.begin() + static_cast<long>(before.size()), all.end(), emplfile), 1);
}

TEST_F(EmployeesTest, ASaveReadsEachDataFileOnce) {
  // From the save key to the key after it: the check of the workplace with
  // the new file (each file read once, for the loads of both programs before
  // and after the change), then the save itself, which reads EMPLFILE.INF
  // once more to see that it is still the one the browser read, and writes
  // its backup and the new file.
  std::vector<std::string> at_save;
  std::vector<std::string> after_save;
  int saves = 0;
  hooked.on_key = [&](const KeyEvent& e) {
    if (e.kind != KeyEvent::Kind::kChar) return;
    if (e.code == 's' && saves++ == 0) {
      at_save = fake.files.opened();
    } else if (e.code == 'x' && after_save.empty()) {
      after_save = fake.files.opened();
    }
  };
  keys().type("ea").type("NEWMAN, NORA\t4711\t1").type("\x1bs").type("x\x1b");
  run();
  // The data files and the backup; the workplace's history and the lock
  // files are files of their own.
  std::map<std::string, int> opens;
  for (std::size_t i = at_save.size(); i < after_save.size(); ++i) {
    const std::string& path = after_save[i];
    const std::string name = path.substr(path.find_last_of("\\/") + 1);
    if (data_file_named(name) || name == "EMPLFILE.BAK") ++opens[name];
  }
  const std::map<std::string, int> expected = {
      {"DEFAULT.INF", 1}, {"JOBLIST.INF", 1},  {"TASK.INF", 1},     {"EMPLOYEE.INF", 1},
      {"FORCE.INF", 1},   {"EMPLFILE.INF", 3}, {"EMPLFILE.BAK", 1},
  };
  EXPECT_EQ(opens, expected);
  EXPECT_EQ(file("EMPLFILE.BAK"), saved);
}

TEST_F(EmployeesTest, AtMost500Employees) {
  std::string full = saved;
  for (int n = 80; n < 500; ++n) full += saved.substr(0, 128);
  files().put("EMPLFILE.INF", full);
  keys().type("ea");
  run();
  EXPECT_EQ(text(24), "EMPLFILE.INF holds at most 500 employees, the most the programs sort");
}

TEST_F(EmployeesTest, MoreThan500EmployeesAreNotSaved) {
  // 501 records: the programs' sort stops on them, so the findings come
  // first, and the editor starts from them as a file to write anew.
  std::string full = saved;
  for (int n = 80; n < 501; ++n) full += saved.substr(0, 128);
  files().put("EMPLFILE.INF", full);
  keys().type("e\rs");
  run();
  EXPECT_EQ(text(1, 2), blanks(22) + "\xba * EMPLFILE.INF CANNOT BE LOADED * \xba");
  EXPECT_TRUE(text(24).starts_with("Not saved: 501 employees")) << text(24);
  EXPECT_EQ(file("EMPLFILE.INF"), full);
  EXPECT_EQ(file("EMPLFILE.BAK"), "<none>");
}

}  // namespace
}  // namespace crew
