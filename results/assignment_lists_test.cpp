#include "results/assignment_lists.h"

#include <gtest/gtest.h>

#include "results/results_test_rig.h"
#include "shell/escape.h"
#include "shell/routines.h"

namespace crew {
namespace {

const std::string kPrtsetup(
    "\x1b"
    "8"
    "\x1b"
    "B\x02"
    "\x1b"
    "0"
    "\x1b"
    "N\x06"
    "\x1b"
    "M\x07"
    "\x1b"
    "Q]",
    16);

// The printed heading of a list on 7 March 1987 at 14:05:09.
std::string heading(const std::string& title) {
  return title + "\r\n14:05:09" + std::string(6, ' ') + "03-07-1987\r\n\r\n";
}

// Nine employees after a run that stopped when SMITH (seniority 57) took the
// last open position: TAYLOR and SMITH hold jobs; so does a record passed
// over by the lists; YOUNG (70) was never examined.
struct ListsTest : ResultsRig, ::testing::Test {
  ListsTest() {
    jobs({"FOREMAN", "OFFICE", "SWEEPER", "WELDER", "PAINTER", "CRANE", "LOADER"},
         {4, 5, 6, 7, 1, 2, 3});
    employees({
        {"SMITH JOHN", "00042", "57", ""},   // 1
        {"TAYLOR MARY", "00007", "12", ""},  // 2
        {"JONES BOB", "00030", "30", ""},    // 3
        {"zzzzz OLD", "00005", "5", ""},     // 4
        {"BROWN ANN", "00011", "", ""},      // 5: blank seniority, never scheduled
        {"LEE KIM", "00020", "20", "2"},     // 6: preferred job 2, reserved
        {"YOUNG TOM", "00070", "70", ""},    // 7
        {"WHITE SUE", "00040", "40", "7"},   // 8
        {"zzzzzz", "00008", "8", ""},        // 9
    });
    sort_by("");
    st.run.tables.assignedjob(1) = 4, st.run.tables.assignedshift(1) = 1;
    st.run.tables.assignedjob(2) = 5, st.run.tables.assignedshift(2) = 3;
    st.run.tables.assignedjob(4) = 4, st.run.tables.assignedshift(4) = 2;
    st.run.lastscanned = 1;
    sh.console().clear();
  }

  void sort_by(const std::string& mode) {
    st.data.sortmode = mode;
    sh.call("emplsort");
  }
  std::vector<int> order() const {
    std::vector<int> o;
    for (int i = 1; i <= st.data.emplcount; ++i) o.push_back(st.data.emplorder.at(i));
    return o;
  }

  std::map<std::uint8_t, char> legend{{attr_of(7), 'f'}, {attr_of(14), 'h'}, {attr_of(30), 'b'}};
};

const std::string kTaylor = "  12 TAYLOR MARY          Grave  PAINTER";
const std::string kSmith = "  57 SMITH JOHN           Days   WELDER";

TEST_F(ListsTest, AssignmentListOnScreenAndPrinter) {
  st.run.outanswer = "y";
  fake.keys.type("s ");

  assignment_list(sh, st.data, st.run);

  EXPECT_EQ(screen_text(screen(), 2, 26, 30), " * Employee job assignments * ");
  EXPECT_TRUE(rows_are(screen(), 4, {"", kTaylor, kSmith, ""}));
  EXPECT_EQ(screen_text(screen(), 25, 20, 31), "*** HIT ANY KEY TO CONTINUE ***");
  const std::string expected = kPrtsetup + heading("Employee job assignments") + kTaylor + "\r\n" +
                               kSmith + "\r\n" + "\r\n" + "s\x0c";
  EXPECT_EQ(dump_bytes(printed()), dump_bytes(expected));
  EXPECT_EQ(fake.printer.jobs_ended, 1);
  EXPECT_TRUE(fake.keys.exhausted());
}

TEST_F(ListsTest, OrderQuestionRefusesOtherKeys) {
  sh.defaults.set(4, "y");  // sound on
  st.run.outanswer = "n";
  fake.keys.type("x").type("m");

  EXPECT_THROW(assignment_list(sh, st.data, st.run), MenuEscape);

  EXPECT_TRUE(rows_are(
      screen(), 14,
      {std::string(24, ' ') + "Do you want the names listed:",
       std::string(29, ' ') + "Alphabetically or by", std::string(34, ' ') + "Seniority?"}));
  EXPECT_EQ(attr_map(screen(), 15, legend, 30, 2), "hf");
  EXPECT_EQ(attr_map(screen(), 16, legend, 35, 2), "hf");
  int tunes = 0;
  for (const Tone& t : fake.speaker.tones) tunes += t.hz == 1047;
  EXPECT_EQ(tunes, 1);
}

TEST_F(ListsTest, SortsOnlyWhenTheOrderAskedForIsNotTheCurrentOne) {
  // Each case leaves `emplorder` in the other order than `sortmode` claims,
  // so a sort that should not happen shows in the order of the lines.
  static const struct {
    const char* sorted_by;  // the order `emplorder` is put in
    const char* sortmode;   // what `sortmode` says before the list
    const char* key;
    const char* sortmode_after;
    bool taylor_first;
  } cases[] = {
      {"alpha", "", "s", "", false},      // already "seniority": no sort
      {"", "alpha", "a", "alpha", true},  // already "by name": no sort
      {"alpha", "alpha", "s", "", true},  // to seniority order
      {"", "", "a", "alpha", false},      // to name order
  };
  for (const auto& c : cases) {
    sort_by(c.sorted_by);
    st.data.sortmode = c.sortmode;
    st.run.outanswer = "n";
    fake.keys.type(std::string(c.key) + " ");
    assignment_list(sh, st.data, st.run);
    const std::string first = c.taylor_first ? kTaylor : kSmith;
    const std::string second = c.taylor_first ? kSmith : kTaylor;
    EXPECT_TRUE(rows_are(screen(), 5, {first, second, ""})) << c.sortmode << " " << c.key;
    EXPECT_EQ(st.data.sortmode, c.sortmode_after) << c.sortmode << " " << c.key;
  }
  // "a" twice in a row: the second time the name order stays as it is.
  sort_by("");
  fake.keys.type("a ");
  assignment_list(sh, st.data, st.run);
  const std::vector<int> by_name = order();
  EXPECT_EQ(by_name, (std::vector<int>{5, 3, 6, 1, 2, 8, 7, 4, 9}));
  fake.keys.type("a ");
  const int reads = fake.files.count(FileOp::kRead);
  assignment_list(sh, st.data, st.run);
  EXPECT_EQ(fake.files.count(FileOp::kRead) - reads, 3);  // the three records with a job, no sort
  EXPECT_EQ(order(), by_name);
}

TEST_F(ListsTest, ListWithoutWorkStopsWhereTheRunStopped) {
  st.run.outanswer = "y";
  fake.keys.type("n ");

  unassigned_list(sh, st.data, st.run);

  EXPECT_EQ(screen_text(screen(), 2, 23, 37), " * Employees not assigned any work * ");
  const std::string closing = "NO ONE ABOVE 57 IN SENIORITY HAS BEEN ASSIGNED";
  EXPECT_TRUE(rows_are(screen(), 4,
                       {"", "    . BROWN ANN", "  20. LEE KIM             OFFICE",
                        "  30. JONES BOB", "  40. WHITE SUE", "", closing, ""}));
  const std::string expected =
      kPrtsetup + heading("Employees not assigned any work") + "      BROWN ANN           \r\n" +
      "  20  LEE KIM             OFFICE\r\n" + "  30  JONES BOB           \r\n" +
      "  40  WHITE SUE           \r\n" +  //
      "\r\n" + closing + "\x0c\r\n";
  EXPECT_EQ(dump_bytes(printed()), dump_bytes(expected));
  EXPECT_EQ(fake.printer.jobs_ended, 1);
  EXPECT_EQ(st.run.wholeanswer, "n");
}

TEST_F(ListsTest, TheWholeListHasNoClosingLine) {
  st.run.outanswer = "y";
  fake.keys.type("Y ");

  unassigned_list(sh, st.data, st.run);

  EXPECT_TRUE(rows_are(screen(), 5,
                       {"    . BROWN ANN", "  20. LEE KIM             OFFICE", "  30. JONES BOB",
                        "  40. WHITE SUE", "  70. YOUNG TOM", "", ""}));
  const std::string p = printed();
  const std::string tail = "  40  WHITE SUE           \r\n  70  YOUNG TOM           \r\n\x0c\r\n";
  ASSERT_GE(p.size(), tail.size());
  EXPECT_EQ(dump_bytes(p.substr(p.size() - tail.size())), dump_bytes(tail));
  EXPECT_EQ(p.find("NO ONE ABOVE"), std::string::npos);
}

TEST_F(ListsTest, InNameOrderTheListStillHoldsEveryoneTheRunExamined) {
  sort_by("alpha");
  st.run.outanswer = "n";
  fake.keys.type("n ");

  unassigned_list(sh, st.data, st.run);

  // WHITE (40) comes after SMITH by name but was examined; YOUNG was not.
  EXPECT_TRUE(rows_are(screen(), 5,
                       {"    . BROWN ANN", "  30. JONES BOB", "  20. LEE KIM             OFFICE",
                        "  40. WHITE SUE", "", "NO ONE ABOVE 57 IN SENIORITY HAS BEEN ASSIGNED"}));
}

TEST_F(ListsTest, TheLastEmployeeExaminedIsListedWhenHeGotNothing) {
  st.run.lastscanned = 7;  // the run went through everyone; YOUNG, the last, got nothing
  st.run.outanswer = "n";
  fake.keys.type("n ");

  unassigned_list(sh, st.data, st.run);

  EXPECT_TRUE(rows_are(screen(), 8,
                       {"  40. WHITE SUE", "  70. YOUNG TOM", "",
                        "NO ONE ABOVE 70 IN SENIORITY HAS BEEN ASSIGNED"}));
}

TEST_F(ListsTest, NothingGoesToThePrinterUnlessAskedFor) {
  for (const char* answer : {"n", "-", "Y"}) {  // only exactly "y" means yes
    st.run.outanswer = answer;
    fake.keys.type("s ");
    assignment_list(sh, st.data, st.run);
    fake.keys.type("n ");
    unassigned_list(sh, st.data, st.run);
    EXPECT_EQ(dump_bytes(printed()), "") << answer;
    EXPECT_EQ(fake.printer.jobs_ended, 0) << answer;
  }
}

TEST_F(ListsTest, WholeListQuestionStandsOverTheMenuOnRow23) {
  st.run.outanswer = "y";
  fake.keys.type("m");

  EXPECT_THROW(unassigned_list(sh, st.data, st.run), MenuEscape);

  EXPECT_EQ(screen_text(screen(), 23, 18, 43), "DO YOU WANT TO PRINT THE WHOLE LIST (Y/N) ?");
  EXPECT_EQ(attr_map(screen(), 23, legend, 53, 8), ".fbbbf.f");
  EXPECT_EQ(printed(), "");  // asked before anything is printed
}

}  // namespace
}  // namespace crew
