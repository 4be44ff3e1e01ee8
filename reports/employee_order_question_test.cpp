// The order question that both employee lists ask, the employee order it
// leaves behind from one list to the next, and the file both lists read.

#include <gtest/gtest.h>

#include "crewlist/file_selection_menu.h"
#include "reports/employee_lists_test_rig.h"
#include "shell/routines.h"

namespace crew {
namespace {

// The three records are chosen so that file order, name order and seniority order all differ.
// Seniority 10 beside 3 also tells a numeric sort from a text sort, which would put "10" before
// "3".
struct OrderQuestionTest : EmployeeListRig, ::testing::Test {
  OrderQuestionTest() {
    employees({{"WILSON", "1", "3", "", "", "", "", ""},
               {"ADAMS", "2", "10", "", "", "", "", ""},
               {"MILLER", "3", "1", "", "", "", "", ""}});
  }
  // Reads `emplorder` from position 1 to `emplcount`; each entry is a record number in the file,
  // not a rank, so {2, 3, 1} means that record 2 comes first.
  std::vector<int> order() const {
    std::vector<int> v;
    for (int p = 1; p <= st.data.emplcount; ++p) v.push_back(st.data.emplorder.at(p));
    return v;
  }
  // Runs the question to the key wait after the script; false when the
  // question ended before.
  bool waits_after(const std::string& keys) {
    // The fake keyboard throws ScriptExhausted when a key is wanted after the script has run out,
    // so catching it proves that the question was still waiting.
    fake.keys.type(keys);
    try {
      employee_order_question(st);
    } catch (const ScriptExhausted&) {
      return true;
    }
    return false;
  }
};

TEST_F(OrderQuestionTest, TheQuestionScreen) {
  ASSERT_TRUE(waits_after(""));
  EXPECT_TRUE(boxed(screen(), "EMPLOYEE LIST print selection"));
  EXPECT_TRUE(
      rows_are(screen(), 4, {"", blanks(32) + "Alphabetically", blanks(35) + "Seniority", ""}));
  const std::map<std::uint8_t, char> legend = {{attr_of(14), 'h'}, {attr_of(7), 'f'}};
  // The first letter is highlighted at column 33, after 32 blanks, and the other 13 letters of
  // "Alphabetically" have the normal colour.
  EXPECT_EQ(attr_map(screen(), 5, legend, 33, 14), "h" + std::string(13, 'f'));
  EXPECT_EQ(attr_map(screen(), 6, legend, 36, 9), "h" + std::string(8, 'f'));
}

TEST_F(OrderQuestionTest, ByNameAndBySeniority) {
  fake.keys.type("a");
  employee_order_question(st);
  EXPECT_EQ(st.data.emplsortmode, "a");
  EXPECT_EQ(st.data.emplcount, 3);
  EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));  // ADAMS, MILLER, WILSON

  fake.keys.type("s");
  employee_order_question(st);
  EXPECT_EQ(st.data.emplsortmode, "s");
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));  // seniority 1, 3, 10
  EXPECT_TRUE(boxed(screen(), "SORTING EMPLOYEE DATA ... please wait"));
}

TEST_F(OrderQuestionTest, AnUpperCaseKeyIsTheSameKey) {
  fake.keys.type("S");
  employee_order_question(st);
  EXPECT_EQ(st.data.emplsortmode, "s");
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
}

TEST_F(OrderQuestionTest, TheSameOrderAgainSortsNothing) {
  fake.keys.type("a");
  employee_order_question(st);
  // A sort opens a file once, so the number of opens serves here as the number of sorts.
  EXPECT_EQ(fake.files.count(FileOp::kOpen), 1);
  // A fourth record added since is not seen until the next sort.
  employees({{"WILSON", "1", "3", "", "", "", "", ""},
             {"ADAMS", "2", "10", "", "", "", "", ""},
             {"MILLER", "3", "1", "", "", "", "", ""},
             {"BAKER", "4", "2", "", "", "", "", ""}});
  fake.keys.type("a");
  employee_order_question(st);
  // The second "a" equals the stored mode, so the question returns before `emplsort`: there is no
  // new open, and the count stays 3 although the file now holds four records.
  EXPECT_EQ(fake.files.count(FileOp::kOpen), 1);
  EXPECT_EQ(st.data.emplcount, 3);
  EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));

  fake.keys.type("s");
  employee_order_question(st);
  EXPECT_EQ(fake.files.count(FileOp::kOpen), 2);
  EXPECT_EQ(st.data.emplcount, 4);
  // The new sort reads all four: MILLER 1, BAKER 2, WILSON 3, ADAMS 10.
  EXPECT_EQ(order(), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(OrderQuestionTest, OtherKeysSoundTheTuneAndAreReadAgainWithoutRedrawing) {
  sh.defaults.set(4, "y");
  ASSERT_TRUE(waits_after(""));
  const int drawn = fake.renderer.changes;
  const Screen question = screen();

  // A second rig starts with fresh devices, so its count of screen changes can be compared with
  // that of a question that got no keys at all.
  EmployeeListRig again;
  again.sh.defaults.set(4, "y");
  again.fake.keys.type("x-1");
  EXPECT_THROW(employee_order_question(again.st), ScriptExhausted);
  EXPECT_EQ(again.fake.renderer.changes, drawn);
  EXPECT_TRUE(again.screen() == question);
  std::vector<Tone> tones;
  // Each of the three refused keys costs one beep for the wait and one error tune; the last beep
  // belongs to the fourth wait, which finds the script used up.
  for (int k = 0; k < 3; ++k) {
    tones.push_back(beep_tone());
    for (const Tone& t : error_tune(ProgramKind::kCrewlist)) tones.push_back(t);
  }
  tones.push_back(beep_tone());
  EXPECT_EQ(again.fake.speaker.tones, tones);
  EXPECT_EQ(again.st.data.emplsortmode, "");
}

TEST_F(OrderQuestionTest, MLeavesForTheMenuWithoutSorting) {
  fake.keys.type("m");
  // The escape is thrown out of the key wait, so the lines that store the mode and call the sort
  // are not reached.
  EXPECT_TRUE(escapes_to_menu([&] { employee_order_question(st); }));
  EXPECT_EQ(st.data.emplsortmode, "");
  EXPECT_EQ(fake.files.count(FileOp::kOpen), 0);
}

// Fields adding up to 129 bytes are no fault for the sort, which takes each
// record as one text; each list stops where it lays the fields out on the
// records: the complete list after the date heading and its title, the custom
// list after the selection, before it prints anything of its own.
TEST(EmployeeListFile, FieldsAddingUpTo129StopEachListWhereItLaysThemOut) {
  const std::string setup(
      "\x1b@\x1b"
      "0\x1bN\x06",
      7);
  static const struct {
    const char* keys;
    bool heading;       // the date heading and the title were printed
    const char* shown;  // the box on the screen at the stop
  } cases[] = {{"cs", true, "Printing EMPLOYEE list"}, {"la1\r", false, "CREATE YOUR OWN LIST"}};
  for (const auto& c : cases) {
    EmployeeListRig rig;
    rig.st.data.fieldtable.set(8, Field{"Choices", 77});  // 72 - 20 + 77 = 129
    rig.employees(
        {{"WILSON", "1", "3", "", "", "", "", ""}, {"ADAMS", "2", "10", "", "", "", "", ""}});
    rig.fake.keys.type(c.keys);
    const std::optional<FatalStop> stop = stop_of([&] { file_selection_menu(rig.st); });
    ASSERT_TRUE(stop) << c.keys;
    EXPECT_EQ(stop->message(),
              "FIELD overflow (EMPLFILE.inf, field 8: widths of fields 1 to 8 add up to 129)")
        << c.keys;
    EXPECT_TRUE(bytes_are(rig.printed(), setup + (c.heading ? date_heading() + title_line() : "")))
        << c.keys;
    EXPECT_TRUE(boxed(rig.screen(), c.shown)) << c.keys;
    EXPECT_EQ(rig.st.data.emplcount, 2) << c.keys;  // the sort went through
  }
}

// A record added between two lists in the same order waits for the next sort:
// the second list reads the records that the order was made of.
TEST(EmployeeListFile, ARecordAddedSinceTheSortWaitsForTheNextSort) {
  EmployeeListRig rig;
  const std::vector<Employee> three = {{"WILSON", "1", "3", "", "", "", "", ""},
                                       {"ADAMS", "2", "10", "", "", "", "", ""},
                                       {"MILLER", "3", "1", "", "", "", "", ""}};
  rig.employees(three);
  rig.fake.keys.type("a");
  complete_employee_list(rig.st);
  std::vector<Employee> four = three;
  four.push_back({"BAKER", "4", "2", "", "", "", "", ""});
  rig.employees(four);
  rig.fake.printer.bytes.clear();
  rig.fake.keys.type("a");
  complete_employee_list(rig.st);
  const std::string p = rig.printed();
  EXPECT_EQ(rig.st.data.emplcount, 3);
  EXPECT_LT(p.find("ADAMS"), p.find("MILLER"));
  EXPECT_LT(p.find("MILLER"), p.find("WILSON"));
  EXPECT_EQ(p.find("BAKER"), std::string::npos);
}

}  // namespace
}  // namespace crew
