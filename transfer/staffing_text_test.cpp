/*
 * Checks the staffing phrases with tables of cases: codes that go to words and back, looser texts
 * a person might type, and texts that must be refused with a fitting reason. A new form of phrase
 * needs a row in the table for its direction.
 */
#include "transfer/staffing_text.h"

#include <gtest/gtest.h>

namespace crew::transfer {
namespace {

// Each row is checked both ways, so its text has to be exactly what staffing_text writes. Looser
// spellings belong in the next test.
TEST(StaffingText, SaysEachCodeInWordsAndBack) {
  static const struct {
    const char* code;
    const char* text;
  } cases[] = {
      {"020301011", "2 of job 3, 1 of job 1 on Days"},
      {"0207020402191", "2 of job 7, 2 of job 4, 2 of job 19 on Days"},
      {"01094", "1 of job 9 on Relief"},
      {"3", "nobody on Grave"},
      {"0", "nobody on None"},
      {"00052", "0 of job 5 on Swing"},
      {"99997", "99 of job 99 on shift 7"},
      // Codes of another form stand as they are.
      {"0203", "code 0203"},
      {"021 3", "code 021 3"},
      {"", "code "},
      {"1a", "code 1a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(staffing_text(c.code), c.text) << c.code;
    StaffingCode back = staffing_code_of(c.text);
    EXPECT_FALSE(back.fault) << c.text << ": " << back.fault.value_or("");
    EXPECT_EQ(back.code, c.code) << c.text;
  }
}

// These go one way only, since several spellings lead to one code. The first row has stray blanks,
// mixed case and a comma without a blank after it.
TEST(StaffingText, ReadsWhatAPersonTypes) {
  static const struct {
    const char* text;
    const char* code;
  } cases[] = {
      {"  2 OF JOB 7,1 of Job 12   on   grave ", "020701123"},
      {"1 of job 9 on shift 0", "01090"},
      {"Nobody on Days", "1"},
      {"code", ""},
      {"CODE 12", "12"},
  };
  for (const auto& c : cases) {
    StaffingCode s = staffing_code_of(c.text);
    EXPECT_FALSE(s.fault) << c.text << ": " << s.fault.value_or("");
    EXPECT_EQ(s.code, c.code) << c.text;
  }
}

TEST(StaffingText, SaysWhatIsWrongWithAText) {
  static const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"2 of job 7", "no shift at the end"},
      {"2 of job 7 on Mornings", "no shift at the end"},
      {"on Days", "no persons before the shift"},
      {"2 job 7 on Days", "\"2\" does not begin a group"},
      {"120 of job 7 on Days", "the number of persons \"120\" is not 0 to 99"},
      {"2 of job 100 on Days", "the job number \"100\" is not 0 to 99"},
      {"2 of job 7 1 of job 4 on Days", "a comma is missing before \"1\""},
      {"2 of job 7, on Days", "a comma stands before the shift"},
      {"0207020402191", "no shift at the end"},
  };
  for (const auto& c : cases) {
    StaffingCode s = staffing_code_of(c.text);
    // Has to be an ASSERT because the next line reads through the fault. A failure here also skips
    // the remaining rows.
    ASSERT_TRUE(s.fault) << c.text;
    // Searches for a part of the message, since each fault ends with the same hint on how to write
    // the text.
    EXPECT_NE(s.fault->find(c.says), std::string::npos) << c.text << ": " << *s.fault;
  }
}

}  // namespace
}  // namespace crew::transfer
