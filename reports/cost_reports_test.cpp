// The default parameters report and the work-force cost report.

#include <gtest/gtest.h>

#include "data/force_file.h"
#include "reports/defaults_report.h"
#include "reports/reports_test_rig.h"
#include "reports/work_force_report.h"

namespace crew {
namespace {

// ---- default parameters

struct DefaultsReportTest : CrewlistRig, ::testing::Test {
  // The colours are set both as items 1 to 3 and as the shell's own numbers, with equal values, so
  // the expected text is the same whichever of the two is printed.
  DefaultsReportTest() {
    const char* items[] = {"15", "1", "14", "y", "B:", "\\CREW", "C:", "\\DATA", "N"};
    for (int i = 1; i <= 9; ++i) sh.defaults.set(i, items[i - 1]);
    sh.fgcolor = 15;
    sh.bgcolor = 1;
    sh.hicolor = 14;
  }
  // One entry as printed: an empty line, then the label at column 15 and the value from the given
  // column.
  static std::string entry(const std::string& label, int column, const std::string& value) {
    return kCrLf + at_columns({{15, label}, {column, value}}) + kCrLf;
  }
};

TEST_F(DefaultsReportTest, NineLabelledEntriesWithTheirValuesFromColumn48) {
  defaults_report(st);
  const std::string title = "\x0e" + blanks(9) + "  CURRENT DEFAULT LIST\x14" + kCrLf;
  // A colour is a whole number on its own: sign position in column 47, its
  // digits from 48, a blank after them.
  EXPECT_TRUE(bytes_are(
      printed(),
      date_heading() + title + entry("Foreground Color: ", 48, "15 ") +
          entry("Background Color: ", 48, "1 ") + entry("High Light Color: ", 48, "14 ") +
          entry("Sound (Y/N) ?: ", 48, "Y") + entry("Drive for Program: ", 48, "B:") +
          entry("Subdirectory for Program: ", 48, "\\CREW") + entry("Drive for Data: ", 48, "C:") +
          entry("Subdirectory for Data: ", 48, "\\DATA") + entry("Type Ahead (Y/N) ?: ", 48, "N")));
  EXPECT_TRUE(boxed(screen(), "Printing DEFAULT parameters"));
}

TEST_F(DefaultsReportTest, EmptyItemsPrintNothingOrABlankForTheSwitches) {
  // Items 1 to 3 keep their colours. Of the emptied ones, 4 and 9 are the Y/N switches, which
  // print one blank, while a drive prints nothing at all.
  for (int i = 4; i <= 9; ++i) sh.defaults.set(i, "");
  defaults_report(st);
  const std::string p = printed();
  EXPECT_NE(p.find(entry("Sound (Y/N) ?: ", 48, " ")), std::string::npos) << dump_bytes(p);
  EXPECT_NE(p.find(entry("Drive for Program: ", 48, "")), std::string::npos) << dump_bytes(p);
  EXPECT_NE(p.find(entry("Type Ahead (Y/N) ?: ", 48, " ")), std::string::npos) << dump_bytes(p);
}

TEST_F(DefaultsReportTest, SwitchText) {
  // Only the first character counts, in upper case: "yes" gives "Y" and " y" gives a blank. An
  // empty item gives a blank too, and characters other than letters are passed through unchanged.
  static const struct {
    const char* item;
    const char* printed;
  } cases[] = {{"y", "Y"}, {"n", "N"}, {"N", "N"}, {"Y", "Y"}, {"yes", "Y"},
               {"", " "},  {"1", "1"}, {"?", "?"}, {" y", " "}};
  for (const auto& c : cases) EXPECT_EQ(switch_text(c.item), c.printed) << c.item;
}

// ---- work force

struct WorkForceReportTest : CrewlistRig, ::testing::Test {
  // A task's digits are two for the persons, two for the job and one for the shift: "03071" is 3
  // persons in job 7 on Days. Loading costs 4 times 10.125, which is 40.50; a wage rounded to
  // cents first would give 40.52 or 40.48, so the test also shows that the wage is not rounded
  // early.
  WorkForceReportTest() {
    job(7, "2", "Clerk", "4.50");
    job(8, "3", "Loader", "10.125");
    task("Filing", "03071");   // 3 persons, 13.50
    task("Loading", "04081");  // 4 persons, 40.50
  }
  // Writes FORCE.INF in the current directory or in a subdirectory of it.
  void force_file(const std::string& workforce, const std::string& subdir = "") {
    dir.write(subdir.empty() ? "FORCE.INF" : subdir + "/FORCE.INF", force_file_bytes(workforce));
  }
  static std::string title() { return "\x0e" + blanks(12) + "   CURRENT WORK FORCE\x14" + kCrLf; }
  // The callers pass both numbers already padded to their fields, two positions for the persons
  // and seven for the cost.
  static std::string total(const std::string& persons_field, const std::string& cost_field) {
    return blanks(18) + "Cost for " + persons_field + " employees is " + cost_field + kCrLf;
  }
  // The fields are one position wider than in a task's total: eight for the cost and three for the
  // persons.
  static std::string grand(const std::string& cost_field, const std::string& persons_field) {
    return kCrLf + blanks(9) + "The grand total for is " + cost_field + " for " + persons_field +
           " employees" + kCrLf;
  }
};

std::string workforce_of(std::initializer_list<int> tasks) {
  std::string w;
  for (int t : tasks) w += task_character(t);
  return w;
}

TEST_F(WorkForceReportTest, EachTaskThenTheGrandTotal) {
  force_file(workforce_of({1, 2}));
  work_force_report(st);
  // Spelled out by columns instead of through grand(), which checks that helper's layout too. The
  // eight positions of the cost are columns 33 to 40, so "$54.00" starts at 35, and the three of
  // the persons are 46 to 48, so the 7 stands at 48. Costs and persons are the sums 13.50 + 40.50
  // and 3 + 4.
  const std::string grand_line = at_columns(
      {{10, "The grand total for is"}, {35, "$54.00"}, {42, "for"}, {48, "7"}, {50, "employees"}});
  EXPECT_EQ(grand_line.size(), 58u);
  EXPECT_TRUE(
      bytes_are(printed(), date_heading() + title() + heading_bytes(27, "1) Filing - Days  ") +
                               total(" 3", " $13.50") + heading_bytes(27, "2) Loading - Days  ") +
                               total(" 4", " $40.50") + kCrLf + grand_line + kCrLf));
  EXPECT_TRUE(boxed(screen(), "Printing current WORK FORCE"));
}

TEST_F(WorkForceReportTest, AnEmptyWorkForcePrintsOnlyTheGrandTotal) {
  force_file("");
  work_force_report(st);
  EXPECT_TRUE(bytes_are(printed(), date_heading() + title() + grand("   $0.00", "  0")));
}

TEST_F(WorkForceReportTest, ATaskTwiceIsPrintedAndCountedTwice) {
  // Nothing merges equal tasks: 2 times 13.50 gives 27.00, and 2 times 3 gives 6 persons.
  force_file(workforce_of({1, 1}));
  work_force_report(st);
  const std::string block = heading_bytes(27, "1) Filing - Days  ") + total(" 3", " $13.50");
  EXPECT_TRUE(
      bytes_are(printed(), date_heading() + title() + block + block + grand("  $27.00", "  6")));
}

TEST_F(WorkForceReportTest, Task0HasAnEmptyNameAndShiftNone) {
  force_file(workforce_of({0}));
  work_force_report(st);
  EXPECT_TRUE(bytes_are(printed(), date_heading() + title() + heading_bytes(30, "0)  - None  ") +
                                       total(" 0", "  $0.00") + grand("   $0.00", "  0")));
}

TEST_F(WorkForceReportTest, ATaskSlotAboveTheTaskCountIsAnEmptyTask) {
  // Only two tasks exist, but slot 100 can still be named, so it is printed as an empty task with
  // no cost and does not stop the report.
  force_file(workforce_of({100}));
  work_force_report(st);
  EXPECT_TRUE(bytes_are(printed(), date_heading() + title() + heading_bytes(30, "100)  - None  ") +
                                       total(" 0", "  $0.00") + grand("   $0.00", "  0")));
}

TEST_F(WorkForceReportTest, LargeCostsGetThePercentSign) {
  // One person at 1000 needs eight characters for "$1000.00" where the task's field has seven, and
  // ten such tasks need nine for "$10000.00" where the total's has eight. A number too wide is
  // printed in full with "%" in front.
  job(9, "1", "Consultant", "1000");
  const int t = task("Audit", "01091");
  force_file(std::string(10, task_character(t)));
  work_force_report(st);
  const std::string p = printed();
  EXPECT_NE(p.find(total(" 1", "%$1000.00")), std::string::npos) << dump_bytes(p);
  EXPECT_TRUE(p.ends_with(grand("%$10000.00", " 10"))) << dump_bytes(p);
}

TEST_F(WorkForceReportTest, TheWorkForceIsReadAgainFromTheDataDrive) {
  sh.defaults.set(7, "B:");
  // Memory and file name different tasks on purpose: task 1 would give 13.50, so the 40.50 below
  // proves that the file was used. The report also replaces the work force in memory with the one
  // it read.
  st.data.workforce = workforce_of({1});  // what start-up read
  force_file(workforce_of({2}), "bdrive");
  work_force_report(st);
  EXPECT_EQ(st.data.workforce, workforce_of({2}));
  EXPECT_TRUE(printed().ends_with(total(" 4", " $40.50") + grand("  $40.50", "  4")))
      << dump_bytes(printed());

  // A second printing starts its grand totals at zero again.
  const std::string first = printed();
  fake.printer.bytes.clear();
  work_force_report(st);
  EXPECT_TRUE(bytes_are(printed(), first));
}

TEST_F(WorkForceReportTest, AFileGoneSinceStartUpStopsBeforeAnythingIsPrinted) {
  // The work force in memory must not serve as a substitute when the file is missing.
  st.data.workforce = workforce_of({1});
  const auto stop = stop_of([&] { work_force_report(st); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "File not found");
  EXPECT_EQ(stop->file, "FORCE.INF");
  EXPECT_EQ(printed(), "");
}

TEST_F(WorkForceReportTest, ACharacterThatNamesNoTaskStopsBeforeAnythingIsPrinted) {
  for (int code : {99, 201, 255}) {
    // A valid task stands before the bad character, yet nothing may be printed: the whole work
    // force has to be checked before the heading goes out, not task by task while printing.
    dir.write("FORCE.INF",
              "\"" + workforce_of({1}) + std::string(1, static_cast<char>(code)) + "\"\r\n");
    const auto stop = stop_of([&] { work_force_report(st); });
    ASSERT_TRUE(stop) << code;
    EXPECT_EQ(stop->error, "Subscript out of range") << code;
    EXPECT_EQ(stop->file, "FORCE.INF") << code;
    EXPECT_EQ(printed(), "") << code;
  }
}

}  // namespace
}  // namespace crew
