/*
 * Checks EmployeeEdit and shifts_words() on records built in memory, with a layout whose eight
 * fields take 33 of a record's 128 bytes. The fixture tests make an edit from blank-padded texts,
 * change it through set_value() where the case needs that, and look at the stored bytes, the form
 * text, the findings or the order. Record numbers passed to the edit count from 0, while the
 * messages expected from the check count from 1.
 */
#include "schedule/employee_edit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crew {
namespace {

// Name 10, number 4, seniority 3, hire date 2, phone 2, shifts 4, job 3,
// choices 5.
struct EmployeeEditTest : ::testing::Test {
  EmployeeEditTest() {
    const std::pair<const char*, int> layout[] = {{"Name", 10}, {"Number", 4}, {"Seniority", 3},
                                                  {"Hired", 2}, {"Phone", 2},  {"Shifts", 4},
                                                  {"Job", 3},   {"Choices", 5}};
    int i = 0;
    for (const auto& [name, width] : layout) {
      // Fields are numbered from 1, so i is raised before it is used: Name becomes field 1 and
      // Choices field 8.
      fields.set(++i, Field{name, static_cast<std::int16_t>(width)});
    }
    fields.fieldcount = 8;
    // Jobs 2 and 3 stay unset although the count is 4, which is why the messages below speak of
    // jobs 1 to 4.
    jobs.set(1, Job{"1", "Boss", "9"});
    jobs.set(4, Job{"1", "Loader", "5"});
    jobs.jobcount = 4;
  }
  EmployeeEdit edit(std::vector<std::string> records) {
    return EmployeeEdit(std::move(records), fields, *RecordLayout::of(fields, "EMPLFILE.INF"), jobs,
                        4);
  }
  // Takes the laid-out bytes and fills up to 128 with blanks, so a shorter text leaves the fields
  // after it blank too.
  static std::string record(const std::string& fields33) {
    std::string r = fields33;
    r.resize(128, ' ');
    return r;
  }
  FieldTable fields;
  JobTable jobs;
};

TEST_F(EmployeeEditTest, FieldsAreJustifiedAndTheJobChoicesWrittenAsCharacters) {
  EmployeeEdit e = edit({record("SMITH      12 12  ")});
  // A job choice is stored as the character 32 above its number: 4 gives $ (36), 1 gives ! (33)
  // and 0 gives the blank (32).
  static const struct {
    int k;
    const char* typed;
    const char* stored;  // the field as the record holds it
  } cases[] = {
      {1, "ANN", "ANN       "}, {2, " 7 ", "   7"},  {3, "5", "  5"},       {6, "31", "31  "},
      {7, "4", "  4"},          {8, "4 1", "$!   "}, {8, "4 0 1", "$ !  "}, {8, "", "     "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(e.set_value(0, c.k, c.typed), std::nullopt) << c.typed;
    EXPECT_EQ(e.layout().field_of(e.record(0), c.k), c.stored) << c.typed;
  }
  EXPECT_TRUE(e.edited(0));
  // The last case emptied field 8, and its five blanks read back as no choices rather than as five
  // zeros.
  EXPECT_EQ(e.value(0, 8), "");
  e.set_value(0, 8, "4 0 1");
  EXPECT_EQ(e.value(0, 8), "4 0 1");
  EXPECT_EQ(e.set_value(0, 8, "1 2 3 4 1 2"), "6 job choices, and the field holds 5");
  EXPECT_EQ(e.set_value(0, 8, "1 224"),
            "\"224\" is not a job number (0 to 223; 0 stands for a blank)")
      << "as crewdata import says it";
  EXPECT_EQ(e.value(0, 8), "4 0 1") << "a refused text changes nothing";
  EXPECT_EQ(e.set_value(0, 6, "1123"),
            "Days is among the preferred shifts already: each shift stands once, most preferred "
            "first");
  // Field 6 still holds the 31 stored by the cases above, so the refused 1123 left no trace.
  EXPECT_EQ(e.value(0, 6), "31");
}

// A job choice that a character holds stands as typed, also one the job
// list lacks: the form shows what is kept, and the check names the fault in
// the words it has for the file and the import.
TEST_F(EmployeeEditTest, AJobChoiceNotInTheJobListIsKeptAsTypedAndNamedAsTheCheckNamesIt) {
  EmployeeEdit e = edit({record("A")});
  // A blank seniority means not active; 2 makes the record an active one.
  e.set_value(0, 3, "2");
  EXPECT_EQ(e.set_value(0, 8, "123"), std::nullopt);
  EXPECT_EQ(e.value(0, 8), "123");
  const reading::Problems found = e.findings(0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].what, "job choice 1 names job 123, which is not in JOBLIST.INF (jobs 1 to 4)");
}

TEST_F(EmployeeEditTest, FindingsAreTheChecksForTheRecordByItsNumber) {
  EmployeeEdit e = edit({record("A"), record("B")});
  e.set_value(1, 3, "2");
  e.set_value(1, 8, "9");
  const reading::Problems found = e.findings(1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text(),
            "EMPLFILE.INF, record 2, field 8 (Choices): job choice 1 names job 9, which is not in "
            "JOBLIST.INF (jobs 1 to 4)");
  EXPECT_TRUE(e.findings(0).empty());
}

TEST_F(EmployeeEditTest, OrdersAsTheSortsDoAndFindsByNameOrSeniority) {
  // Name from byte 1, seniority from byte 15: "12 " is not right-justified,
  // and the texts compare as they stand.
  EmployeeEdit e = edit({record("SMITH         12 "), record("adams           3"),
                         record("JONES           3"), record("BAKER          2 ")});
  // A blank sorts before a digit: "  3" comes before " 2 ", and that before "12 ", so records 1
  // and 2 lead, then 3, then 0.
  const std::vector<int> by_seniority = e.order(false);
  ASSERT_EQ(by_seniority.size(), 4u);
  // Taking min and max accepts the two tied records in either order.
  EXPECT_EQ(std::min(by_seniority[0], by_seniority[1]), 1) << "the tie of \"  3\" first";
  EXPECT_EQ(std::max(by_seniority[0], by_seniority[1]), 2);
  EXPECT_EQ(by_seniority[2], 3);
  EXPECT_EQ(by_seniority[3], 0);
  const std::vector<int> by_name = e.order(true);
  EXPECT_EQ(by_name, (std::vector<int>{3, 2, 0, 1})) << "capitals before small letters";
  // find() gives a position in the order, not a record number: adams is record 1 but stands at
  // position 3.
  EXPECT_EQ(e.find(by_name, "AD"), 3);
  EXPECT_EQ(e.find(by_name, "j"), 1);
  EXPECT_EQ(e.find(by_seniority, "12"), 3);
  EXPECT_EQ(e.find(by_name, "X"), std::nullopt);
  EXPECT_EQ(e.ties(1), 1) << "adams and JONES";
  EXPECT_EQ(e.ties(0), 0);
}

TEST(ShiftsWords, TheNamesInOrder) {
  EXPECT_EQ(shifts_words("31"), "Grave, then Days");
  // The blanks that pad the field to its width are not taken for shifts.
  EXPECT_EQ(shifts_words("4  "), "Relief");
  EXPECT_EQ(shifts_words(""), "none");
}

}  // namespace
}  // namespace crew
