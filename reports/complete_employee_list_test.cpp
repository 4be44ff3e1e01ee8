// The complete employee list: the blocks of the active employees in the order
// asked for.

#include <gtest/gtest.h>

#include "reports/employee_lists_test_rig.h"
#include "shell/data_routines.h"

namespace crew {
namespace {

// The length is given because the first byte is 0: without it the constructor would end the string
// there and leave it empty. The literal is split since "E" is a hex digit and would otherwise join
// the escape \x1b.
const std::string kNameStart(
    "\0\x1b"
    "E",
    3);
// Split for the same reason as above: "F" is a hex digit too.
const std::string kNameEnd =
    "\x1b"
    "F" +
    kCrLf;

// The name line of adams() between its start and end bytes.
const std::string kAdamsLine = "    3-" + std::string("ADAMS MARY") + blanks(10) + "  EMPL. #" +
                               "  42" + "  HIRE DATE: " + "03-15-85" + "  TEL.: " + "555-1234";

// The values stand in the order name, number, seniority, hire date, telephone, preferred shifts,
// preferred job, job choices. So "31" means the shifts Grave and Days, and "5" the job Forklift
// driver.
Employee adams() {
  return {"ADAMS MARY", "42", "3", "03-15-85", "555-1234", "31", "5", choices({5, 2, 7})};
}

struct CompleteListTest : EmployeeListRig, ::testing::Test {
  // Prints the list in this order and returns what follows the title line.
  std::string blocks(const std::string& key = "s") {
    // The key must be waiting before the call, because the list asks for its order before it
    // prints.
    fake.keys.type(key);
    complete_employee_list(st);
    const std::string rest = after_heading();
    EXPECT_TRUE(rest.starts_with(title_line())) << dump_bytes(rest);
    // A failed EXPECT does not end the function, so the start is limited to the size of the text;
    // substr would throw if the output were shorter than the title.
    return rest.substr(std::min(rest.size(), title_line().size()));
  }
  // The lines of one employee's block before the job choices, for an
  // employee with all of his name-line fields set and no preferred shift.
  std::string upper_block(const std::string& prefjob_line, const std::string& shift_line) {
    return kNameStart + kAdamsLine + kNameEnd + "PREFERRED JOB: " + prefjob_line + kCrLf +
           "PREFERRED SHIFT(s): " + shift_line + kCrLf;
  }
  // Counts the employees listed. The label "PREFERRED JOB: " is printed for each of them, even
  // when the job is "none".
  int block_count() const {
    int n = 0;
    const std::string p = printed();
    for (std::size_t at = 0; (at = p.find("PREFERRED JOB: ", at)) != std::string::npos; ++at) ++n;
    return n;
  }
};

TEST_F(CompleteListTest, AFullBlock) {
  employees({adams()});
  // Choices 5 and 2 share a line at columns 1 and 41. The zone move after " 2) Clerk" stops at
  // column 57, so going back to column 1 for choice 7 starts a new line. That entry takes 34
  // columns, and 8 blanks lead to the zone at column 43. The last two line ends close the block.
  EXPECT_TRUE(bytes_are(
      blocks(), upper_block(" 5) Forklift driver", "Grave  Days   ") +
                    at_columns({{1, " 5) Forklift driver"}, {41, " 2) Clerk"}, {57, ""}}) + kCrLf +
                    " 7) Warehouse inventory controller" + blanks(8) + kCrLf + kCrLf));
  EXPECT_TRUE(boxed(screen(), "Printing EMPLOYEE list"));
}

TEST_F(CompleteListTest, JobChoicesInTwoColumns) {
  // The print zones here start at columns 1, 15, 29, 43 and 57. An entry of 27 columns leaves the
  // printer at 28, and the zone move goes to 29, still before column 41. One of 28 columns leaves
  // it at 29, and the move goes to 43, past column 41, so the right entry needs a new line. A
  // skipped choice still counts as a position, which is why {0, 5} prints job 5 at column 41; its
  // three line ends are one from the zone move and two from the block.
  const struct {
    const char* what;
    std::vector<int> jobs;
    std::string printed;
  } cases[] = {
      {"a pair of short entries",
       {5, 2},
       at_columns({{1, " 5) Forklift driver"}, {41, " 2) Clerk"}, {57, ""}}) + kCrLf + kCrLf},
      {"a left entry of 27 columns keeps the pair",
       {9, 2},
       at_columns({{1, " 9) Loading dock supervisor"}, {41, " 2) Clerk"}, {57, ""}}) + kCrLf +
           kCrLf},
      {"a left entry of 28 columns pushes the right one to a new line",
       {10, 2},
       " 10) Loading dock organizers" + blanks(14) + kCrLf +
           at_columns({{41, " 2) Clerk"}, {57, ""}}) + kCrLf + kCrLf},
      {"a long left entry",
       {7, 2},
       " 7) Warehouse inventory controller" + blanks(8) + kCrLf +
           at_columns({{41, " 2) Clerk"}, {57, ""}}) + kCrLf + kCrLf},
      {"a right entry whose zone move ends the line",
       {2, 7, 5},
       at_columns({{1, " 2) Clerk"}, {41, " 7) Warehouse inventory controller"}}) + kCrLf +
           " 5) Forklift driver" + blanks(9) + kCrLf + kCrLf},
      {"a blank in first place: the next choice goes to column 41",
       {0, 5},
       at_columns({{41, " 5) Forklift driver"}}) + kCrLf + kCrLf + kCrLf},
      {"a job above 100 prints its number", {150}, " 150) " + blanks(8) + kCrLf + kCrLf},
      {"job 100 has its slot", {100}, " 100) Night watch" + blanks(11) + kCrLf + kCrLf},
      {"no job choices: two empty lines", {}, kCrLf + kCrLf},
  };
  for (const auto& c : cases) {
    // A rig of its own for each case, so that neither records nor printed bytes carry over from
    // the case before.
    EmployeeListRig rig;
    // Both descriptions have 23 characters; the second digit of job 10 makes the difference
    // between 27 and 28 columns.
    rig.job(9, "5", "Loading dock supervisor", "8.00");
    rig.job(10, "5", "Loading dock organizers", "8.00");
    Employee e = adams();
    e.jobchoices = choices(c.jobs);
    rig.employees({e});
    rig.fake.keys.type("a");
    complete_employee_list(rig.st);
    const std::string p = rig.printed();
    const std::string shifts = "PREFERRED SHIFT(s): Grave  Days   " + kCrLf;
    const std::size_t at = p.find(shifts);
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << dump_bytes(p);
    EXPECT_TRUE(bytes_are(p.substr(at + shifts.size()), c.printed)) << c.what;
  }
}

TEST_F(CompleteListTest, TheNameLineLeavesOffFieldsWithoutANumber) {
  // A label is printed only when its field has a numeric value above 0. "(503)555" and "Mar 1985"
  // do not begin with a number and count as 0, while "03-15-85" counts by its leading 03.
  // Seniority and name are printed in every case.
  static const struct {
    const char* what;
    Employee e;
    std::string line;
  } cases[] = {
      {"all set", adams(), kAdamsLine},
      {"a telephone with its area code in parentheses",
       {"ADAMS MARY", "42", "3", "03-15-85", "(503)555", "", "", ""},
       "    3-ADAMS MARY" + blanks(10) + "  EMPL. #  42  HIRE DATE: 03-15-85"},
      {"number 0, no hire date",
       {"ADAMS MARY", "0", "3", "", "555-1234", "", "", ""},
       "    3-ADAMS MARY" + blanks(10) + "  TEL.: 555-1234"},
      {"a hire date that begins with no digit",
       {"ADAMS MARY", "", "12", "Mar 1985", "", "", "", ""},
       "   12-ADAMS MARY" + blanks(10)},
  };
  for (const auto& c : cases) {
    EmployeeListRig rig;
    rig.employees({c.e});
    rig.fake.keys.type("s");
    complete_employee_list(rig.st);
    const std::string expected = kNameStart + c.line + kNameEnd;
    const std::string p = rig.printed();
    EXPECT_NE(p.find(title_line() + expected), std::string::npos)
        << c.what << "\n  expected: " << dump_bytes(expected) << "\n  printed:  " << dump_bytes(p);
  }
}

TEST_F(CompleteListTest, ANameLineTooLongForTheLineGoesOnAtTheStartOfTheNext) {
  // The telephone field is widened to 14, so the 12 characters of the number are printed with two
  // blanks in front. Number and blanks move to the next line together and are not split.
  st.data.fieldtable.set(5, Field{"Phone", 14});
  employees({{"ADAMS MARY", "42", "3", "03-15-85", "503 555-1234", "", "", ""}});
  const std::string p = blocks();
  // 69 columns before the telephone number, which takes 14 more.
  EXPECT_TRUE(p.starts_with(kNameStart + "    3-ADAMS MARY" + blanks(10) +
                            "  EMPL. #  42  HIRE DATE: 03-15-85  TEL.: " + kCrLf +
                            "  503 555-1234" + kNameEnd))
      << dump_bytes(p);
}

TEST_F(CompleteListTest, PreferredJobAndShifts) {
  // Shift names follow the order of the digits: 1 is Days, 2 Swing, 3 Grave and 4 Relief. A digit
  // that names no shift adds a single blank, so "15" gives "Days" with four blanks after it
  // instead of three. A preferred job that is not above 0 prints "none", but one without a table
  // entry still prints its number.
  static const struct {
    const char* prefjob;
    const char* prefshifts;
    const char* job_line;
    const char* shift_line;
  } cases[] = {
      {"5", "31", " 5) Forklift driver", "Grave  Days   "},
      {"0", "0", "none", "none"},
      {"", "", "none", "none"},
      {"-3", "2", "none", "Swing  "},
      {"100", "15", " 100) Night watch", "Days    "},
      {"250", "9", " 250) ", " "},                            // no job 250, no shift 9
      {"6", "1234", " 6) ", "Days   Swing  Grave  Relief "},  // job 6 is not in the table
  };
  for (const auto& c : cases) {
    EmployeeListRig rig;
    rig.employees({{"ADAMS MARY", "42", "3", "03-15-85", "555-1234", c.prefshifts, c.prefjob, ""}});
    rig.fake.keys.type("a");
    complete_employee_list(rig.st);
    EXPECT_TRUE(bytes_are(rig.after_heading(),
                          title_line() + upper_block(c.job_line, c.shift_line) + kCrLf + kCrLf))
        << "prefjob \"" << c.prefjob << "\", prefshifts \"" << c.prefshifts << "\"";
  }
}

TEST_F(CompleteListTest, RecordsPassedOverLeaveNoTrace) {
  const Employee baker{"BAKER TOM", "7", "5", "", "", "1", "2", choices({2})};
  // Five of the seven records must be passed over: seniority 0, empty and negative, an empty name,
  // and a name that starts with "zzzzz". The output must equal, byte for byte, that of a list
  // holding only the other two.
  employees({adams(),
             {"OLD HAND", "8", "0", "01-01-60", "555-0000", "1", "2", choices({2})},
             {"NO SENIORITY", "9", "", "", "", "", "", ""},
             {"MINUS", "10", "-4", "", "", "", "", ""},
             {"", "11", "2", "", "", "", "", ""},
             {"zzzzzDELETED", "12", "4", "", "", "", "", ""},
             baker});
  const std::string with_passed_over = blocks("a");

  EmployeeListRig plain;
  plain.employees({adams(), baker});
  plain.fake.keys.type("a");
  complete_employee_list(plain.st);
  EXPECT_TRUE(bytes_are(printed(), plain.printed()));
  EXPECT_EQ(block_count(), 2);
  EXPECT_NE(with_passed_over.find("BAKER TOM"), std::string::npos);
}

TEST_F(CompleteListTest, InTheOrderAskedFor) {
  employees({{"WILSON", "1", "3", "", "", "", "", ""},
             {"ADAMS", "2", "10", "", "", "", "", ""},
             {"MILLER", "3", "1", "", "", "", "", ""}});
  const std::string by_name = blocks("a");
  EXPECT_LT(by_name.find("ADAMS"), by_name.find("MILLER"));
  EXPECT_LT(by_name.find("MILLER"), by_name.find("WILSON"));
  // Drops the first list, so that the searches below find their names in the second one only.
  fake.printer.bytes.clear();
  const std::string by_seniority = blocks("s");
  // Seniority 1, 3, 10 must come in this order by value; compared as plain text, "10" would stand
  // before "3".
  EXPECT_LT(by_seniority.find("MILLER"), by_seniority.find("WILSON"));
  EXPECT_LT(by_seniority.find("WILSON"), by_seniority.find("ADAMS"));
}

TEST_F(CompleteListTest, OneOpenFileOnTheDriveForDataReadByRecordNumber) {
  sh.defaults.set(7, "B:");
  employees({adams(), {"BAKER TOM", "7", "5", "", "", "1", "2", ""}});
  blocks("a");
  // One open for the list, its sort included; the sort and the list each read
  // each record once.
  ASSERT_EQ(fake.files.count(FileOp::kOpen), 1);
  for (const std::string& path : fake.files.opened()) {
    EXPECT_EQ(path, bdir + "/EMPLFILE.INF");
  }
  // Two records, each read once by the sort and once by the list. The second list below adds only
  // 2 reads, since the order is kept.
  EXPECT_EQ(fake.files.count(FileOp::kRead), 4);
  EXPECT_EQ(block_count(), 2);

  fake.printer.bytes.clear();
  blocks("a");  // the same order: no sort, one open all the same
  EXPECT_EQ(fake.files.count(FileOp::kOpen), 2);
  EXPECT_EQ(fake.files.count(FileOp::kRead), 6);
  EXPECT_EQ(block_count(), 2);
}

TEST_F(CompleteListTest, AMissingFileIsCreatedEmptyAndListsNoEmployee) {
  // blocks() has already checked the title, so the empty rest means that the title is printed and
  // no employee follows.
  EXPECT_TRUE(bytes_are(blocks(), ""));
  // Created by the sort under the name it opens.
  EXPECT_EQ(dir.read("EMPLFILE.inf"), std::optional<std::string>(""));
}

TEST_F(CompleteListTest, AJobListBetweenTwoEmployeeListsLeavesTheSecondComplete) {
  std::vector<Employee> five;
  for (const char* name : {"EVANS", "DAVIS", "CLARK", "BAKER", "ADAMS"}) {
    // The size is taken before the record is added, so the seniorities run from 1 to 5. The names
    // are in reverse alphabetical order, which makes the sort by name move them.
    five.push_back({name, "1", std::to_string(five.size() + 1), "", "", "", "", ""});
  }
  employees(five);
  // Fewer jobs than employees: if the job sort changed the employee count or order, the second
  // list would not show all five.
  st.data.jobtable.jobcount = 2;
  blocks("a");
  EXPECT_EQ(block_count(), 5);

  jobsort(sh, st.data);
  fake.printer.bytes.clear();
  // The same order as before, so this list relies on the employee order and count kept from the
  // first one.
  blocks("a");
  EXPECT_EQ(st.data.emplcount, 5);
  EXPECT_EQ(block_count(), 5);
}

TEST_F(CompleteListTest, MAtTheQuestionPrintsNothing) {
  employees({adams()});
  fake.keys.type("m");
  EXPECT_TRUE(escapes_to_menu([&] { complete_employee_list(st); }));
  // The question comes before the date and the title, so leaving there must not even print a
  // heading.
  EXPECT_EQ(printed(), "");
}

}  // namespace
}  // namespace crew
