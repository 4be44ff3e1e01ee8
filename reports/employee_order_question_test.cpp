// The order question that both employee lists ask, and the employee order it
// leaves behind from one list to the next.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace crew
