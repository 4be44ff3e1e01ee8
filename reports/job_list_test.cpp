/*
 * Runs the job list on fake devices and checks the printed bytes, the question screen and the
 * tones. The fixture loads three jobs; a test then types its keys, calls `job_list` and compares.
 * Tests that care only about the jobs use `job_lines` to cut off the headings, and `job_line`
 * builds the expected text from column numbers without using the printer code.
 */
#include "reports/job_list.h"

#include <gtest/gtest.h>

#include "reports/reports_test_rig.h"
#include "shell/routines.h"

namespace crew {
namespace {

const std::string kHeader =
    "   JOB #   BRACKET        DESCRIPTION                         BASE WAGE";

// Wages from high to low give jobs 1, 2, 3 and descriptions give 3, 2, 1, so the two orders cannot
// be mistaken for each other.
struct JobListTest : CrewlistRig, ::testing::Test {
  JobListTest() {
    job(1, "S", "Supervisor", "38.50");
    job(2, "3", "Receiving clerk", "13.60");
    job(3, "1", "Janitor", "6.25");
    st.data.jobtable.jobcount = 3;
  }
  // The printed lines after the rule under the column header.
  std::vector<std::string> job_lines() const {
    const std::string rule = std::string(79, '\xf1') + kCrLf;
    const std::string p = printed();
    const std::size_t at = p.find(rule);
    EXPECT_NE(at, std::string::npos) << dump_bytes(p);
    std::vector<std::string> lines;
    std::size_t from = at + rule.size();
    // Each step goes 2 bytes past the line end found, the length of CR LF. The loop stops at the
    // first text without a line end, so `from` equals the size only when the last line was closed.
    for (std::size_t end; (end = p.find(kCrLf, from)) != std::string::npos; from = end + 2) {
      lines.push_back(p.substr(from, end - from));
    }
    EXPECT_EQ(from, p.size()) << "bytes after the last line end";
    return lines;
  }
};

std::string job_line(const std::string& number, const std::string& bracket,
                     const std::string& description, const std::string& wage) {
  // `number` brings its own sign position, as in " 1", because the list prints that blank at
  // column 5.
  return at_columns({{5, number + ") "}, {15, bracket}, {23, description}, {65, wage}});
}

TEST_F(JobListTest, TheHeaderWordsStandAtTheirColumns) {
  // `find` counts from 0, so 3 means printed column 4.
  EXPECT_EQ(kHeader.find("JOB #"), 3u);
  EXPECT_EQ(kHeader.find("BRACKET"), 11u);
  EXPECT_EQ(kHeader.find("DESCRIPTION"), 26u);
  EXPECT_EQ(kHeader.find("BASE WAGE"), 62u);
}

TEST_F(JobListTest, WagesFromHighToLowPrintsTheWholeList) {
  fake.keys.type("w");
  job_list(st);
  const std::string title = "\x0e" + blanks(5) + "    CURRENT JOB LIST\x14" + kCrLf;
  // The time fills columns 15 to 22, and the two zone steps after it bring the date to column 43.
  const std::string time_line = at_columns({{15, "14:05:09"}, {43, kTestDate}}) + "\n\n\n" + kCrLf;
  EXPECT_TRUE(bytes_are(printed(), date_heading() + title + time_line + kHeader + kCrLf +
                                       std::string(79, '\xf1') + kCrLf +
                                       job_line(" 1", "S", "Supervisor", "38.50") + kCrLf +
                                       job_line(" 2", "3", "Receiving clerk", "13.60") + kCrLf +
                                       job_line(" 3", "1", "Janitor", "6.25") + kCrLf));
  EXPECT_EQ(st.data.jobsortmode, "w");
  EXPECT_TRUE(boxed(screen(), "PRINTING JOB LIST ... please wait"));
}

TEST_F(JobListTest, AlphabeticallyOrdersByDescription) {
  fake.keys.type("a");
  job_list(st);
  const auto lines = job_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], job_line(" 3", "1", "Janitor", "6.25"));
  EXPECT_EQ(lines[1], job_line(" 2", "3", "Receiving clerk", "13.60"));
  EXPECT_EQ(lines[2], job_line(" 1", "S", "Supervisor", "38.50"));
}

TEST_F(JobListTest, TheQuestionAcceptsOnlyAAndWAndSortsEveryTime) {
  sh.defaults.set(4, "y");
  // "x" is refused and "W" is taken as "w", so one script covers both a wrong key and an
  // upper-case one.
  fake.keys.type("xW");
  job_list(st);
  const auto first = printed();
  // A beep before each key wait, the error tune for the "x" between them.
  std::vector<Tone> tones = {beep_tone()};
  for (const Tone& t : error_tune(ProgramKind::kCrewlist)) tones.push_back(t);
  tones.push_back(beep_tone());
  EXPECT_EQ(fake.speaker.tones, tones);
  EXPECT_EQ(st.data.jobsortmode, "w");

  // The order from before is not trusted: the sort runs again.
  st.data.joborder.set(1, 3);
  st.data.joborder.set(3, 1);
  fake.printer.bytes.clear();
  fake.keys.type("w");
  job_list(st);
  EXPECT_TRUE(bytes_are(printed(), first));
}

TEST_F(JobListTest, TheOrderQuestionScreen) {
  sh.hicolor = 14;
  fake.keys.type("m");
  // The escape comes from the key wait inside the question, before the date heading, so the
  // printer has received nothing.
  EXPECT_TRUE(escapes_to_menu([&] { job_list(st); }));
  EXPECT_TRUE(boxed(screen(), "JOB LIST print selection"));
  EXPECT_TRUE(rows_are(screen(), 4,
                       {"", blanks(32) + "Alphabetically", blanks(28) + "Wages from high to low"}));
  EXPECT_EQ(screen().cell(5, 33).attr, attr_of(14));
  EXPECT_EQ(screen().cell(5, 34).attr, attr_of(7));
  EXPECT_EQ(printed(), "") << "m leaves before anything is printed";
}

TEST_F(JobListTest, Job100HasItsDigitsInColumns6To8) {
  // Jobs 4 to 100 get names that sort behind the others; job 100 is then replaced by "Aa foreman",
  // which makes it the first line.
  for (int n = 4; n <= 100; ++n) job(n, "9", "Zz job " + std::to_string(n), "1.00");
  job(100, "A", "Aa foreman", "12.50");
  st.data.jobtable.jobcount = 100;
  fake.keys.type("a");
  job_list(st);
  const auto lines = job_lines();
  ASSERT_EQ(lines.size(), 100u);
  // The five blanks are four up to column 5 and one for the sign. "100) " ends in column 10, so
  // four blanks lead to the bracket at 15, seven more to 23, and 32 from the end of the
  // description to 65.
  EXPECT_EQ(lines[0], blanks(5) + "100) " + blanks(4) + "A" + blanks(7) + "Aa foreman" +
                          blanks(32) + "12.50");
}

TEST_F(JobListTest, ABracketLongerThanEightCharactersPutsTheDescriptionOnTheNextLine) {
  job(1, "ABCDEFGH", "Eight", "1.00");
  job(2, "ABCDEFGHI", "Nine", "2.00");
  st.data.jobtable.jobcount = 2;
  fake.keys.type("a");
  job_list(st);
  const auto lines = job_lines();
  ASSERT_EQ(lines.size(), 3u);
  // Eight characters end in column 22, so the description follows at 23 without a blank between
  // them.
  EXPECT_EQ(lines[0], job_line(" 1", "ABCDEFGH", "Eight", "1.00"));
  EXPECT_EQ(lines[1], at_columns({{5, " 2) "}, {15, "ABCDEFGHI"}}));
  EXPECT_EQ(lines[2], at_columns({{23, "Nine"}, {65, "2.00"}}));
}

TEST_F(JobListTest, NoJobsPrintsTheHeadingsOnly) {
  // The loop over positions starts at 1 and does not run for a count of 0; the rule is still
  // printed, so `job_lines` finds its starting point.
  st.data.jobtable.jobcount = 0;
  fake.keys.type("w");
  job_list(st);
  EXPECT_TRUE(job_lines().empty());
}

}  // namespace
}  // namespace crew
