/*
 * Breaks a sample workplace in one way at a time and compares what the check reports with a table
 * of expected problems. Small helpers rewrite one line, one item or one field of a data file, and
 * the cases combine them; the first test gives each case a new workplace, applies the damage, runs
 * the check and matches the problems one by one, in order. The other tests cover files too large
 * to be read whole, the shortening of long lists, data on a mapped drive, and the rule that a
 * check creates no file.
 */
#include "checks/check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "data/employee_file.h"
#include "reading/workplace.h"
#include "reading/workplace_reader.h"
#include "tests/support/test_workplace.h"

namespace crew::checks {
namespace {

// resize both pads and cuts, so a value longer than the width loses its end.
std::string pad_right(std::string s, int width) {
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}
// s must be no longer than width: the difference is unsigned and would wrap to a huge count.
std::string pad_left(const std::string& s, int width) {
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}
// A line of a text file replaced: line `n` (1-based, CR LF ends) becomes `text`.
std::string with_line(const std::string& file, int n, const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < file.size()) {
    // Each line, the last one included, has to end in CR LF. Without that end find gives npos, and
    // npos + 2 wraps round to 1, so the loop would start over near the beginning.
    std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  // at() throws when the file has no line n, so a case aimed at a line that is not there fails
  // instead of testing an unchanged file.
  lines.at(static_cast<std::size_t>(n - 1)) = text;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// What one problem must say: its file, where in it, and a part of its text.
struct Expected {
  std::string file;
  std::string where;
  // Looked up as a substring, so a case gives just the telling part of the message; file and where
  // must match whole.
  std::string says;
};

// One row of the table. breaks does its damage to a fresh workplace, and problems lists what must
// be found, in the order of the report; an empty list means that the change is allowed, which is
// how the limits themselves are tested.
struct Case {
  const char* name;
  std::function<void(const TestWorkplace&)> breaks;
  std::vector<Expected> problems;
  // Only the letters matter here: the test replaces each folder, because the path of the workplace
  // is not known when the table is built.
  std::map<char, std::string> drives = {};
};

void defaults_item(const TestWorkplace& w, int n, const std::string& value) {
  w.write("DEFAULT.INF", with_line(w.read("DEFAULT.INF"), n + 1, "\"" + value + "\""));
}
void job_line(const TestWorkplace& w, int job, const std::string& line) {
  w.write("JOBLIST.INF", with_line(w.read("JOBLIST.INF"), job + 1, line));
}
// The name has to be given again because the whole line is replaced; the cases repeat it and
// change just the code.
void task_code(const TestWorkplace& w, int task, const std::string& name, const std::string& code) {
  w.write("TASK.INF", with_line(w.read("TASK.INF"), task + 1, "\"" + name + "\",\"" + code + "\""));
}
void force(const TestWorkplace& w, const std::vector<int>& tasks) {
  std::string s = "\"";
  // A task is stored as the character with the code task + 100: task 3 becomes code 103, the
  // letter g. Task 110 becomes code 210, beyond ASCII, hence the cast to char.
  for (int t : tasks) s += static_cast<char>(t + 100);
  w.write("FORCE.INF", s + "\"\r\n");
}
void field(const TestWorkplace& w, int k, const std::string& value) {
  // Fields 1, 6 and 8 are filled from the left and the others from the right. A value that already
  // has the full width goes in as it is, which lets the cases on justification put blanks on the
  // wrong side.
  const bool left = k == 1 || k == 6 || k == 8;
  w.set_field(
      1, k,
      left ? pad_right(value, TestWorkplace::width(k)) : pad_left(value, TestWorkplace::width(k)));
}
const std::string kSample = "1 2 3 3 4 5 6 7 8 9 10 11 13 14 14 15";

// The start of where for faults made by field(), which changes record 1; the cases add the field
// number and its name, as in 3 (Seniority).
const char* const kRecord1 = "record 1, field ";

// The rows are grouped by the file they damage. Each starts from the unbroken sample, so a row
// must list all problems its change causes, knock-on ones too, because the test compares the
// counts.
std::vector<Case> cases() {
  return {
      // DEFAULT.INF
      {"defaults missing",
       [](auto& w) { w.remove("DEFAULT.INF"); },
       {{"DEFAULT.INF", "", "\"File not found\": CREWSET and CREWLIST stop"}}},
      {"defaults announce eleven items",
       [](auto& w) { w.write("DEFAULT.INF", with_line(w.read("DEFAULT.INF"), 1, "11")); },
       {{"DEFAULT.INF", "item 1: 11 items",
         "\"Subscript out of range\": CREWSET and CREWLIST stop"}}},
      {"defaults with fewer items than announced",
       [](auto& w) { w.write("DEFAULT.INF", "9\r\n\"7\"\r\n\"0\"\r\n"); },
       {{"DEFAULT.INF", "item 4", "\"Input past end\": CREWSET and CREWLIST stop"}}},
      {"foreground colour the screen refuses",
       [](auto& w) { defaults_item(w, 1, "40"); },
       {{"DEFAULT.INF", "colours 40 on 0",
         "\"Illegal function call\": CREWSET and CREWLIST stop"}}},
      {"colour with letters after it",
       [](auto& w) { defaults_item(w, 1, "14abc"); },
       {{"DEFAULT.INF", "item 1 (Foreground Color)",
         "\"14abc\" is not a whole number: the "
         "programs take it as 14"}}},
      {"highlight colour out of range",
       [](auto& w) { defaults_item(w, 3, "35"); },
       {{"DEFAULT.INF", "colour 35", "\"Illegal function call\": CREWSET and CREWLIST stop"}}},
      {"background colour above 7",
       [](auto& w) { defaults_item(w, 2, "9"); },
       {{"DEFAULT.INF", "item 2 (Background Color)", "9 shows as 1"}}},
      {"black on black",
       [](auto& w) { defaults_item(w, 1, "0"); },
       {{"DEFAULT.INF", "item 1 (Foreground Color)", "cannot be seen"}}},
      {"sound switch in upper case",
       [](auto& w) { defaults_item(w, 4, "Y"); },
       {{"DEFAULT.INF", "item 4 (Sound)", "\"Y\" means no: only a lower-case \"y\" means yes"}}},
      {"empty type-ahead switch",
       [](auto& w) { defaults_item(w, 9, ""); },
       {{"DEFAULT.INF", "item 9 (Type Ahead)", "empty: it means no"}}},
      {"program drive without a folder for it",
       [](auto& w) { defaults_item(w, 5, "Q:"); },
       {{"DEFAULT.INF", "item 5 (Drive for Program)", "hand-off to SCHEDULE"}}},
      {"data files on drive B, an old copy left here",
       [](auto& w) {
         defaults_item(w, 7, "B:");
         // The folder has to be called data: the test maps each drive letter of a case to that
         // folder of the workplace.
         std::filesystem::create_directory(w.dir() + "/data");
         for (const char* f :
              {"JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
           w.write(std::string("data/") + f, w.read(f));
           // JOBLIST.INF is the one file left in both places, so it alone is reported as an old
           // copy that the programs do not read.
           if (std::string(f) != "JOBLIST.INF") w.remove(f);
         }
       },
       {{"JOBLIST.INF", "", "the programs do not read"}},
       {{'B', ""}}},
      {"subdirectory for data without the work force in it",
       [](auto& w) {
         defaults_item(w, 8, "SUB\\");
         // The folder stays empty and FORCE.INF stays where it was. CREWSET then fails to find its
         // file while CREWLIST reads another, which makes two problems; the plain file is not
         // reported a third time as unread.
         std::filesystem::create_directory(w.dir() + "/sub");
       },
       {{"SUB\\FORCE.INF", "", "\"File not found\": CREWSET stops"},
        {"FORCE.INF", "", "the two programs see different work forces"}}},
      {"subdirectory for data holding the work force",
       [](auto& w) {
         defaults_item(w, 8, "SUB\\");
         std::filesystem::create_directory(w.dir() + "/sub");
         // Written in lower case although the setting says SUB\, so the case also shows that
         // letter case does not matter in finding the file.
         w.write("sub/force.inf", w.read("FORCE.INF"));
         // The file is moved, not copied, so no plain FORCE.INF remains beside the one in the
         // folder.
         w.remove("FORCE.INF");
       },
       {}},
      {"work force under a name the programs do not read",
       [](auto& w) {
         // Renaming gives two problems: the stop for the missing file, and the lookalike, because
         // force.inf.txt begins with the stem force and a dot.
         w.write("FORCE.INF.txt", w.read("FORCE.INF"));
         w.remove("FORCE.INF");
       },
       {{"FORCE.INF", "", "\"File not found\": CREWSET and CREWLIST stop"},
        {"FORCE.INF", "", "there is \"FORCE.INF.txt\""}}},
      // JOBLIST.INF
      {"more than 100 jobs",
       [](auto& w) { w.write("JOBLIST.INF", with_line(w.read("JOBLIST.INF"), 1, "101")); },
       {{"JOBLIST.INF", "item 1: 101 jobs",
         "\"Subscript out of range\": CREWSET and CREWLIST stop"}}},
      {"job list cut short",
       [](auto& w) { w.write("JOBLIST.INF", with_line(w.read("JOBLIST.INF"), 1, "21")); },
       {{"JOBLIST.INF", "item 82", "\"Input past end\": CREWSET and CREWLIST stop"}}},
      {"job numbers out of order",
       [](auto& w) { job_line(w, 4, "5,\"3\",\"Forklift operator\",\"14.85\""); },
       {{"JOBLIST.INF", "job 4",
         "CREWSET takes it for job 4 (its place in the file), CREWLIST "
         "for job 5"}}},
      {"job number beyond the table",
       [](auto& w) { job_line(w, 4, "150,\"3\",\"Forklift operator\",\"14.85\""); },
       {{"JOBLIST.INF", "item 14: job number 150", "\"Subscript out of range\": CREWLIST stops"}}},
      {"base wage too high for the wage sort",
       [](auto& w) { job_line(w, 1, "1,\"S\",\"Supervisor\",\"327.68\""); },
       {{"JOBLIST.INF", "job 1: base wage 327.68", "\"Overflow\": CREWSET and CREWLIST stop"}}},
      {"base wage that is not a number",
       [](auto& w) { job_line(w, 20, "20,\"1\",\"Cafeteria attendant\",\"n/a\""); },
       {{"JOBLIST.INF", "job 20, base wage", "\"n/a\" is not a number: the costs count it as 0"}}},
      {"base wage with words after it",
       [](auto& w) { job_line(w, 20, "20,\"1\",\"Cafeteria attendant\",\"4.75/hr\""); },
       {{"JOBLIST.INF", "job 20, base wage", "the programs take it as 4.75"}}},
      // TASK.INF (task 12 is not in the sample's work force)
      {"more than 100 tasks",
       [](auto& w) { w.write("TASK.INF", with_line(w.read("TASK.INF"), 1, "101")); },
       {{"TASK.INF", "item 1: 101 tasks",
         "\"Subscript out of range\": CREWSET and CREWLIST stop"}}},
      {"shift digit above 4",
       [](auto& w) { task_code(w, 12, "Building services", "02117"); },
       {{"TASK.INF", "task 12, staffing code", "shift 7 does not exist"}}},
      {"shift digit above 4 in the work force",
       [](auto& w) { task_code(w, 13, "Cafeteria", "02207"); },
       {{"TASK.INF", "task 13: shift 7", "\"Subscript out of range\": CREWSET stops"},
        {"TASK.INF", "task 13, staffing code", "shift 7 does not exist"}}},
      {"shift 0",
       [](auto& w) { task_code(w, 12, "Building services", "02110"); },
       {{"TASK.INF", "task 12, staffing code", "shift 0 (None)"}}},
      {"job beyond the job list",
       [](auto& w) { task_code(w, 12, "Building services", "02253"); },
       {{"TASK.INF", "task 12, staffing code",
         "job 25, which is not in JOBLIST.INF (jobs 1 to 20)"}}},
      {"20 positions in one task, the most",
       [](auto& w) { task_code(w, 12, "Building services", "20113"); },
       {}},
      {"more than 20 positions in one task",
       [](auto& w) { task_code(w, 12, "Building services", "21113"); },
       {{"TASK.INF", "task 12, staffing code", "21 positions of job 11 on one shift"}}},
      // Task 3 asks for 4 of job 5 on Days.
      {"20 positions over the work force, the most",
       [](auto& w) {
         // Task 3 five times makes 5 x 4 = 20 positions of job 5 on shift 1, exactly the most
         // allowed.
         force(w, {1, 3, 3, 3, 3, 3});
       },
       {}},
      {"21 positions over the work force",
       [](auto& w) {
         // The code 01051 asks for 1 position of job 5 on shift 1. Task 12 is changed because the
         // sample's work force does not hold it, so the change counts only once the next line adds
         // the task.
         task_code(w, 12, "Building services", "01051");
         // 5 x 4 from task 3 and 1 from task 12 make 21, the smallest total that stops CREWSET.
         force(w, {1, 3, 3, 3, 3, 3, 12});
       },
       {{"FORCE.INF", "job 5 on shift 1: more than 20 positions",
         "\"Subscript out of range\": CREWSET stops"}}},
      {"more than 20 positions over the work force",
       [](auto& w) {
         // Task 3 six times makes 24 positions, so here one task repeated passes the limit without
         // help from another.
         force(w, {1, 3, 3, 3, 3, 3, 3});
       },
       {{"FORCE.INF", "job 5 on shift 1: more than 20 positions",
         "\"Subscript out of range\": CREWSET stops"}}},
      {"code that is not groups of four",
       [](auto& w) { task_code(w, 12, "Building services", "0211"); },
       {{"TASK.INF", "task 12, staffing code", "has 4 characters"}}},
      {"code with a blank in it",
       [](auto& w) { task_code(w, 12, "Building services", "021 3"); },
       {{"TASK.INF", "task 12, staffing code", "characters other than digits"}}},
      {"empty staffing code",
       [](auto& w) { task_code(w, 12, "Building services", ""); },
       {{"TASK.INF", "task 12, staffing code", "empty: the task needs nobody"}}},
      // FORCE.INF
      {"empty work force",
       [](auto& w) { w.write("FORCE.INF", "\"\"\r\n"); },
       {{"FORCE.INF", "", "CREWSET shows its warning"}}},
      {"task not in the task list",
       [](auto& w) {
         // Task 40 fits the programs' table of 100 but not the 15 tasks of the list, so it is a
         // plain problem and not a stop.
         force(w, {1, 40});
       },
       {{"FORCE.INF", "task 2 of the work force", "task 40 is not in TASK.INF (tasks 1 to 15)"}}},
      {"task beyond the table",
       [](auto& w) {
         // Task 110 lies beyond the table of 100 itself, so the programs stop, and the place is
         // given as a character of the file.
         force(w, {1, 110});
       },
       {{"FORCE.INF", "character 2: task 110",
         "\"Subscript out of range\": CREWSET and CREWLIST stop"}}},
      // EMPLOYEE.INF
      {"more than 20 fields",
       [](auto& w) { w.write("EMPLOYEE.INF", with_line(w.read("EMPLOYEE.INF"), 1, "21")); },
       {{"EMPLOYEE.INF", "item 1: 21 fields",
         "\"Subscript out of range\": CREWSET and CREWLIST stop"}}},
      {"widths beyond 128 bytes",
       [](auto& w) {
         w.write("EMPLOYEE.INF", with_line(w.read("EMPLOYEE.INF"), 9, "\"Job choices\",69"));
       },
       // The file to mend is named: EMPLOYEE.INF, whose widths lay out the
       // records (the programs' stop names EMPLFILE.INF, which they opened).
       {{"EMPLOYEE.INF", "field 8: widths of fields 1 to 8 add up to 129",
         "\"FIELD overflow\": CREWSET and CREWLIST stop"}}},
      {"negative width",
       [](auto& w) {
         w.write("EMPLOYEE.INF", with_line(w.read("EMPLOYEE.INF"), 3, "\"Employee number\",-1"));
       },
       {{"EMPLOYEE.INF", "field 2: width -1",
         "\"Illegal function call\": CREWSET and CREWLIST stop"}}},
      {"two fields of one name",
       [](auto& w) { w.write("EMPLOYEE.INF", with_line(w.read("EMPLOYEE.INF"), 3, "\"Name\",6")); },
       {{"EMPLOYEE.INF", "field 2", "stands twice"}}},
      // EMPLFILE.INF
      {"employee file missing",
       [](auto& w) { w.remove("EMPLFILE.INF"); },
       {{"EMPLFILE.INF", "", "missing: the programs create it empty"}}},
      {"employee file with a piece of a record",
       [](auto& w) { w.write("EMPLFILE.INF", w.read("EMPLFILE.INF") + "0123456789"); },
       {{"EMPLFILE.INF", "", "10250 bytes is not a whole number of 128-byte records"}}},
      {"more than 500 employees",
       [](auto& w) {
         // The first record is copied 501 times. The length stays a whole number of 128-byte
         // records, so the count is the one thing wrong.
         std::string one = w.read("EMPLFILE.INF").substr(0, 128), all;
         for (int i = 0; i < 501; ++i) all += one;
         w.write("EMPLFILE.INF", all);
       },
       {{"EMPLFILE.INF", "501 records, more than 500",
         "\"Subscript out of range\": CREWSET and CREWLIST stop"}}},
      {"name not left-justified",
       [](auto& w) { field(w, 1, " SANDERS, EUGENE"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "1 (Name)", "is not left-justified"}}},
      {"seniority not right-justified",
       [](auto& w) { field(w, 3, "71   "); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "3 (Seniority)", "is not right-justified"}}},
      {"seniority not a whole number",
       [](auto& w) { field(w, 3, "7.5"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "3 (Seniority)",
         "\"  7.5\" is not a whole number"}}},
      // The sample's job list holds jobs 1 to 20.
      {"preferred job the last of the job list", [](auto& w) { field(w, 7, "20"); }, {}},
      {"preferred job one past the job list",
       [](auto& w) { field(w, 7, "21"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "7 (Preferred job)",
         "job 21 is not in JOBLIST.INF (jobs 1 to 20)"}}},
      {"preferred job not in the job list",
       [](auto& w) { field(w, 7, "25"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "7 (Preferred job)",
         "job 25 is not in JOBLIST.INF"}}},
      {"preferred shift that does not exist",
       [](auto& w) { field(w, 6, "17"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "6 (Preferred shifts)",
         "is shift 7, which does not exist"}}},
      {"preferred shifts with a blank inside",
       [](auto& w) { field(w, 6, "1 2"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "6 (Preferred shifts)",
         "is a blank, which ends the list"}}},
      {"job choice the last of the job list",
       [](auto& w) { field(w, 8, std::string("'&") + job_choice_character(20)); },
       {}},
      {"job choice one past the job list",
       [](auto& w) { field(w, 8, std::string("'&") + job_choice_character(21)); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "8 (Job choices)",
         "job choice 3 names job 21, which is not in JOBLIST.INF (jobs 1 to 20)"}}},
      {"job choice naming an unknown job",
       [](auto& w) { field(w, 8, "'&>"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "8 (Job choices)", "job choice 3 names job 30"}}},
      {"job choice below the blank",
       [](auto& w) { field(w, 8, "'\x14"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "8 (Job choices)", "code 20, below the blank"}}},
      {"job choices with a blank inside",
       [](auto& w) { field(w, 8, "' &"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "8 (Job choices)", "job choice 2 is a blank"}}},
      {"deleted record that is still active",
       [](auto& w) { field(w, 1, "zzzzz"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "3 (Seniority)", "a deleted record"}}},
      {"byte 0 in a field",
       [](auto& w) { field(w, 5, std::string(1, '\0') + "555-1042"); },
       {{"EMPLFILE.INF", std::string(kRecord1) + "5 (Telephone)", "holds the byte 0"}}},
      {"bytes after the last field",
       [](auto& w) {
         std::string f = w.read("EMPLFILE.INF");
         // Index 127 is the last byte of record 1 and lies after the last field, so no field check
         // sees it.
         f[127] = 'X';
         w.write("EMPLFILE.INF", f);
       },
       {{"EMPLFILE.INF", "", "are not blank in 1 record, the first being record 1"}}},
  };
}

// Runs the whole table through one loop; SCOPED_TRACE adds the name of the case to a failure
// message.
TEST(Check, EachBrokenFileGivesItsProblems) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    TestWorkplace w;
    std::map<char, std::string> drives = c.drives;
    // The folders can be filled in only now, since each workplace has its own path. The case's
    // breaks creates the folder before the check runs.
    for (auto& [letter, dir] : drives) dir = w.dir() + "/data";
    c.breaks(w);
    const Problems found = w.check(drives);
    // Setting CREWDATA_SHOW in the environment prints what was found for each case, which helps
    // when writing the expected text of a new one.
    if (std::getenv("CREWDATA_SHOW")) std::cout << c.name << ":\n" << listed(found);
    // This must be an ASSERT: the loop below indexes both lists with one i, and a shorter table
    // row would be read past its end. A failure here ends the test, so later cases do not run.
    ASSERT_EQ(found.size(), c.problems.size()) << c.name << ":\n" << listed(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].file, c.problems[i].file) << found[i].text();
      EXPECT_EQ(found[i].where, c.problems[i].where) << found[i].text();
      EXPECT_NE(found[i].what.find(c.problems[i].says), std::string::npos)
          << "expected \"" << c.problems[i].says << "\" in: " << found[i].text();
    }
  }
}

// A file of far more records than the programs take: the tools read and
// check the first kHeldRecords (reading only those from the disk), count the
// rest for the stop, and say so.
TEST(Check, AFileOfManyRecordsIsCheckedInItsFirstThousand) {
  TestWorkplace w;
  std::string records = w.read("EMPLFILE.INF");
  const std::string blank(128, ' ');
  while (records.size() < 5000 * 128) records += records.substr(0, 128);
  // The sample's 80 records are already a multiple of 128 bytes, and so is each copy appended, so
  // the file ends up at exactly 640,000 bytes.
  records.resize(5000 * 128);
  w.write("EMPLFILE.INF", records);
  FakeFiles files(w.dir());
  // The reader is used directly here because the list of problems does not show how many bytes
  // were taken from the disk.
  reading::WorkplaceReader reader(files);
  const reading::Workplace loaded = reading::load_workplace(reader);
  // An ASSERT, because the next line dereferences the records.
  ASSERT_TRUE(loaded.records);
  EXPECT_EQ(loaded.records->size(), static_cast<std::size_t>(reading::kHeldRecords));
  // The count covers the whole file although just the first 1,000 records are held; the stop for
  // more than 500 employees reports this number.
  EXPECT_EQ(loaded.record_count, 5000);
  for (const reading::FileRead& r : reader.reads()) {
    if (r.dos_name != "EMPLFILE.inf") continue;
    // length is the size of the file, 640,000 bytes, while bytes holds what was read, 128,000.
    EXPECT_EQ(r.length, 5000 * 128);
    EXPECT_EQ(r.bytes->size(), static_cast<std::size_t>(reading::kHeldRecords * 128))
        << "read no further than it holds";
  }
  // The same folder goes through the full check, to see how the two numbers reach the user: 5,000
  // in the stop, 1,000 in the note on how far the check reads.
  const Problems found = w.check();
  const std::string all = listed(found);
  EXPECT_NE(all.find("EMPLFILE.INF, 5000 records, more than 500: \"Subscript out of range\""),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("EMPLFILE.INF: 5,000 records: the check reads the first 1,000 (the programs "
                     "take at most 500)"),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("record 1001,"), std::string::npos) << "records beyond are not checked";
}

TEST(Check, AListIsBoundedPerFileAndCountsTheRest) {
  EXPECT_EQ(checks::thousands(0), "0");
  EXPECT_EQ(checks::thousands(999), "999");
  EXPECT_EQ(checks::thousands(1000), "1,000");
  EXPECT_EQ(checks::thousands(3145700), "3,145,700");
  Problems problems;
  // EMPLFILE.INF gets seven problems in two runs with one of JOBLIST.INF between them, so the
  // count for a file must carry on across other files.
  for (int i = 1; i <= 5; ++i) problems.push_back({"EMPLFILE.INF", Place::record(i), "bad"});
  problems.push_back({"JOBLIST.INF", Place::job(1), "bad"});
  for (int i = 6; i <= 7; ++i) problems.push_back({"EMPLFILE.INF", Place::record(i), "bad"});
  // With a limit of 3, records 1 to 3 are shown and 4 to 7 are counted, giving 7 - 3 = 4 more.
  // JOBLIST.INF has its own count, and the line for the rest comes last.
  EXPECT_EQ(checks::bounded_lines(problems, 3),
            (std::vector<std::string>{"EMPLFILE.INF, record 1: bad", "EMPLFILE.INF, record 2: bad",
                                      "EMPLFILE.INF, record 3: bad", "JOBLIST.INF, job 1: bad",
                                      "EMPLFILE.INF: and 4 more"}));
  // Seven problems at a limit of seven leave nothing over, so all eight lines appear and no line
  // for the rest is added.
  EXPECT_EQ(checks::bounded_lines(problems, 7).size(), problems.size());
}

TEST(Check, DataOnAMappedDriveIsCheckedThere) {
  TestWorkplace w;
  std::filesystem::create_directory(w.dir() + "/data");
  for (const char* f : {"JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
    w.write(std::string("data/") + f, w.read(f));
    // The files are moved rather than copied, since copies left behind would be reported as not
    // read.
    w.remove(f);
  }
  defaults_item(w, 7, "B:");
  EXPECT_EQ(w.check({{'B', w.dir() + "/data"}}), Problems{}) << listed(w.check());
  // Unmapped, every data file is out of reach.
  const Problems unmapped = w.check();
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_FALSE(unmapped.empty());
  EXPECT_NE(unmapped.front().what.find("Path not found"), std::string::npos) << listed(unmapped);
}

TEST(Check, LeavesTheWorkplaceAsItWas) {
  TestWorkplace w;
  // The programs create a missing EMPLFILE.INF empty, so this is the file that a check acting like
  // them would leave behind.
  w.remove("EMPLFILE.INF");
  w.check();
  EXPECT_FALSE(std::filesystem::exists(w.dir() + "/EMPLFILE.INF"));
}

}  // namespace
}  // namespace crew::checks
