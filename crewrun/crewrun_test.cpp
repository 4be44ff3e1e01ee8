// crewrun as a whole: workplaces small enough that every trace is known by
// hand, run through crewrun_main with the answers and reports a user gives.

#include "crewrun/crewrun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "crewrun/crewrun_test_rig.h"
#include "crewset/crewset_test_rig.h"
#include "explain/run_sheet.h"
#include "history/entry.h"
#include "history/sha256.h"
#include "program/printer_setting.h"
#include "tests/support/limits_workplace.h"
#include "tests/support/not_regular_file.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_command.h"
#include "transfer/csv_io.h"

namespace crew::crewrun {

using namespace crew::explain;
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each list gives both answers, which a run without --compare needs: with no arguments crewrun
// ends with kExitUsage and asks for both. The tests add the report they want behind these four
// words.
const std::vector<std::string> kNoPriority = {"--permanent-first", "n", "--shift-first", "n"};
const std::vector<std::string> kShiftFirst = {"--permanent-first", "n", "--shift-first", "y"};
const std::vector<std::string> kPermanentFirst = {"--permanent-first", "y", "--shift-first", "n"};

// `args` is taken by value, so the shared constants above stay as they are however many tests
// extend them. The added words keep their order at the end, which the CSV test counts on when it
// picks a label from the end of the list.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// True when the sentences stand in the text in this order.
::testing::AssertionResult in_order(const std::string& text,
                                    const std::vector<std::string>& sentences) {
  // Both the text and the sentences go through flat(), so an expected sentence can be written with
  // single spaces even where the report wraps it over two lines or pads it into table columns.
  const std::string f = flat(text);
  std::size_t at = 0;
  for (const std::string& s : sentences) {
    const std::size_t found = f.find(flat(s), at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure()
             << "not found (in this order): \"" << s << "\"\nin: " << f;
    }
    // The next search starts behind the sentence just found, so a sentence listed twice must stand
    // in the text twice, and one that appears only earlier counts as missing. Other text may stand
    // in between. With sentences "A" and "B", "A x B" passes and "B x A" fails.
    at = found + flat(s).size();
  }
  return ::testing::AssertionSuccess();
}

// CLARK is third in line and lists jobs 4, 6 and 5. ADAMS holds the only position of 4 and BAKER
// the only one of 6, so the third choice is the first that can be given. Both cases end in the
// same position; what differs is the procedure that finds it, D or C, and so the wording of the
// tries before it.
TEST(CrewrunExplain, NamesTheSeniorsWhoTookTheFirstTwoChoices) {
  static const struct {
    const char* name;
    std::vector<std::string> answers;
    std::vector<std::string> sentences;
  } cases[] = {
      {"best-paid job first",
       kNoPriority,
       {"CLARK (seniority 3), record 3: 3rd of 4 in seniority order.",
        "Answers: priority to the PERMANENT job no, priority to SHIFT PREFERENCE no.",
        "Permanent job: none. Preferred shifts: Days. Job choices, in order: 4 Forklift "
        "operator, 6 Shipping clerk, 5 Order picker.",
        "Route: D.",
        "4 Forklift operator: every position of this job was already held. Days: ADAMS "
        "(seniority 1).",
        "6 Shipping clerk: every position of this job was already held. Days: BAKER "
        "(seniority 2).",
        "5 Order picker on Days: open, and given, in slot 2.",
        "CLARK got 5 Order picker on Days, through procedure D."}},
      {"shift preference first",
       kShiftFirst,
       {"Route: C, then D.",
        "4 Forklift operator on Days: passed over, since nothing of this job was open on Days, "
        "Swing and Grave together; all its positions there were held. Days: ADAMS (seniority "
        "1).",
        "6 Shipping clerk on Days: passed over, since nothing of this job was open on Days, "
        "Swing and Grave together; all its positions there were held. Days: BAKER (seniority "
        "2).",
        "5 Order picker on Days: open, and given, in slot 2.",
        "CLARK got 5 Order picker on Days, through procedure C."}},
  };
  for (const auto& c : cases) {
    // A rig for each case keeps the runs apart. The ASSERT below leaves the whole test at the
    // first wrong exit status, so the case name in its message is the only sign of which one it
    // was.
    CrewrunRig rig(four_employees_on_days());
    ASSERT_EQ(rig.run(with(c.answers, {"--explain", "3"})), kExitOk) << c.name << rig.errors();
    EXPECT_TRUE(in_order(rig.output(), c.sentences)) << c.name;
    // Jobs that are not among the choices are no part of the explanation.
    EXPECT_THAT(rig.output(), Not(HasSubstr("Supervisor"))) << c.name;
  }
}

// DAVIS is the one employee of this workplace who gets nothing, so his explanation has to run
// through procedure A on all four shifts and then through D. Procedure A tells two kinds of
// failure apart: on Days the position exists but is held, on the other three shifts the work force
// has no such position.
TEST(CrewrunExplain, TellsEveryShiftThePermanentJobWasTriedOn) {
  CrewrunRig rig(four_employees_on_days());
  ASSERT_EQ(rig.run(with(kPermanentFirst, {"--explain", "davis"})), kExitOk) << rig.errors();
  EXPECT_TRUE(in_order(
      rig.output(),
      {"Permanent job: 4 Forklift operator.", "Route: A, then D.",
       "A, the permanent job on the first open shift of Days, Swing, Grave and Relief:",
       "4 Forklift operator on Days: the one position was already held, by ADAMS (seniority 1).",
       "4 Forklift operator on Swing: the work force has no position of this job on this shift.",
       "4 Forklift operator on Grave: the work force has no position of this job on this shift.",
       "4 Forklift operator on Relief: the work force has no position of this job on this shift.",
       "D, the best-paid job among the job choices",
       "6 Shipping clerk: every position of this job was already held. Days: BAKER (seniority 2).",
       "DAVIS got no position: none of the jobs and shifts tried had an opening."}));
}

// One rig serves five runs, and output() and errors() hold the text of the latest one: after the
// failed search for SMITH the output is empty although CLARK and BAKER were explained before. The
// search ignores case and outer blanks and accepts the beginning of a name. A number is looked up
// as a seniority, and with four employees there is no 9.
TEST(CrewrunExplain, FindsEmployeesByNameOrItsBeginningAndRefusesTheUnknown) {
  CrewrunRig rig(four_employees_on_days());
  EXPECT_EQ(rig.run(with(kNoPriority, {"--explain", "  clark "})), kExitOk);
  EXPECT_THAT(rig.output(), HasSubstr("CLARK (seniority 3)"));
  EXPECT_EQ(rig.run(with(kNoPriority, {"--explain", "Ba"})), kExitOk);
  EXPECT_THAT(rig.output(), HasSubstr("BAKER (seniority 2)"));
  EXPECT_EQ(rig.run(with(kNoPriority, {"--explain", "SMITH"})), kExitProblem);
  EXPECT_EQ(rig.output(), "");
  EXPECT_THAT(rig.errors(), HasSubstr("no employee has the seniority or the name \"SMITH\""));
  EXPECT_EQ(rig.run(with(kNoPriority, {"--explain", "9"})), kExitProblem);
}

TEST(CrewrunExplain, MatchesNamesRegardlessOfCaseInEveryLetterOfThePcCharacterSet) {
  WorkplaceFiles w = four_employees_on_days();
  // The record holds one byte for a letter such as Ü (9A), while the name typed below arrives as
  // UTF-8, where ü takes two bytes. A plain comparison of bytes could not match them, so the
  // search has to bridge both the character set and the case.
  w.employees[0].name =
      "M\x9A"
      "LLER, \x90"
      "MILE";  // MÜLLER, ÉMILE
  // The literal has to be broken before "EZ": a hex escape takes in all the hex digits that
  // follow, and E is one, so "\xA5EZ" would be read as the escape A5E, too large for a char.
  w.employees[1].name =
      "\xA5U\xA5"
      "EZ, \x8F"
      "SA";  // ÑUÑEZ, ÅSA
  CrewrunRig rig(w);
  static const struct {
    const char* typed;
    const char* found;
  } cases[] = {{"müller, émile", "MÜLLER, ÉMILE (seniority 1)"},
               {"MÜL", "MÜLLER, ÉMILE (seniority 1)"},
               {"ñuñez, åsa", "ÑUÑEZ, ÅSA (seniority 2)"},
               {"Ñuñ", "ÑUÑEZ, ÅSA (seniority 2)"}};
  // The cases cover a full name and a mere beginning, for both records. The name found is reported
  // in its stored capitals, in UTF-8, whatever case was typed.
  for (const auto& c : cases) {
    EXPECT_EQ(rig.run(with(kNoPriority, {"--explain", c.typed})), kExitOk) << c.typed;
    EXPECT_THAT(rig.output(), HasSubstr(c.found)) << c.typed;
  }
}

TEST(CrewrunExplain, SaysWhereAJobChoiceAfterABlankCountsOnly) {
  WorkplaceFiles w = four_employees_on_days();
  // The fields are name, seniority, preferred shift, permanent job and job choices; a 0 among the
  // choices is a blank. With {5, 0, 6} procedure C sees only job 5, since its list ends at the
  // blank, while job 6 is left to procedure D.
  w.employees = {{"ADAMS", "1", "1", "", {5, 0, 6}}};
  CrewrunRig rig(w);
  // Shift preference has to come first here, because that answer is what brings in procedure C,
  // the one that stops at the blank.
  ASSERT_EQ(rig.run(with(kShiftFirst, {"--explain", "1"})), kExitOk);
  EXPECT_TRUE(
      in_order(rig.output(), {"Job choices, in order: 5 Order picker. After a blank in the job "
                              "choices: 6 Shipping clerk (only procedure D finds these).",
                              "5 Order picker on Days: open, and given, in slot 2."}));
  // With the blank in position 1, procedure C has no choice left to try, so the run falls through
  // to D, which looks past the blank and gives job 6. The changed employees need a rig of their
  // own.
  w.employees = {{"ADAMS", "1", "1", "", {0, 6}}};
  CrewrunRig blank_first(w);
  ASSERT_EQ(blank_first.run(with(kShiftFirst, {"--explain", "1"})), kExitOk);
  EXPECT_TRUE(
      in_order(blank_first.output(),
               {"Route: C, then D.",
                "On Days the job choices end at the blank in position 1; the choices "
                "after it count only in procedure D.",
                "6 Shipping clerk on Days: open, and given, in slot 1.", "through procedure D."}));
}

// One forklift operator on Days; EVANS is not active, DAVIS's permanent job
// is the union steward, a reserved job.
WorkplaceFiles passed_over_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  // A staffing code reads as two digits for the number of positions, two for the job and one for
  // the shift: "01041" is 01 position of job 04 on shift 1, Days. The work force below lists the
  // codes it uses by their place in this list, counted from 1.
  w.staffingcodes = {"01041"};
  w.workforce = {1};
  // All three ask for the same single position, and the two to be passed over come first in
  // seniority order. ADAMS can get it only if neither of them took it, so his placement proves the
  // passing over as much as the notes do.
  w.employees = {
      {"EVANS", "0", "", "", {4}},
      {"DAVIS", "1", "", "2", {4}},
      {"ADAMS", "2", "", "", {4}},
  };
  return w;
}

TEST(CrewrunPassedOver, TellsWhichTestPassedTheEmployeeOver) {
  CrewrunRig rig(passed_over_workplace());
  ASSERT_EQ(rig.run(kNoPriority), kExitOk);
  EXPECT_TRUE(in_order(rig.output(), {"0 EVANS no work: not active (seniority below 1)",
                                      "1 DAVIS no work: permanent job 2 Union steward is reserved",
                                      "2 ADAMS Days 4 Forklift operator"}));
  ASSERT_EQ(rig.run(with(kNoPriority, {"--explain", "Davis"})), kExitOk);
  EXPECT_THAT(flat(rig.output()),
              HasSubstr("DAVIS was passed over before any position was looked for: the "
                        "permanent job 2 Union steward is one of the reserved jobs 1, 2 and 3, "
                        "whose holders are never scheduled."));
  // A route would mean that procedures were tried. An employee who is passed over is set aside
  // before that, so the explanation must not mention one; the empty "tries" below says the same in
  // JSON.
  EXPECT_THAT(rig.output(), Not(HasSubstr("Route")));
  ASSERT_EQ(rig.run(with(kNoPriority, {"--explain", "EVANS"})), kExitOk);
  EXPECT_THAT(flat(rig.output()),
              HasSubstr("EVANS was passed over before any position was looked for: the "
                        "seniority is below 1, which marks an employee who is not active."));
  // The 1 is DAVIS's seniority, not a record number: DAVIS stands second in the file, behind EVANS
  // with seniority 0.
  ASSERT_EQ(rig.run(with(kNoPriority, {"--explain", "1", "--format", "json"})), kExitOk);
  EXPECT_THAT(rig.output(), HasSubstr("\"outcome\": \"passed over: reserved permanent job\""));
  EXPECT_THAT(rig.output(), HasSubstr("\"tries\": []"));
}

// Two forklift operators, one shipping clerk and two order pickers on Days.
// ADAMS and BAKER both list the shipping clerk but get the better-paid
// forklift; nobody asks for an order picker.
WorkplaceFiles vacancy_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  // The codes make five positions on Days: 2 of job 4, 1 of job 6 and 2 of job 5. Two are filled,
  // so 3 are left in two jobs, the figures that both vacancy tests expect.
  w.staffingcodes = {"02041", "01061", "02051"};
  w.workforce = {1, 2, 3};
  // BAKER lists the shipping clerk before the forklift on purpose. With no priority, procedure D
  // goes by pay and not by the order of the choices, so he still gets job 4 and the clerk's
  // position stays open.
  w.employees = {
      {"ADAMS", "1", "", "", {4, 6}},
      {"BAKER", "2", "", "", {6, 4}},
      {"CLARK", "3", "", "", {4}},
  };
  return w;
}

// The report tells apart a vacancy that people asked for but did not need from one that is on
// nobody's list. ADAMS and BAKER were placed on job 4 before their tries came to job 6, so neither
// was ever refused it.
TEST(CrewrunVacancies, TellsWhatBecameOfEveryoneWhoAskedAndWhatNobodyAskedFor) {
  CrewrunRig rig(vacancy_workplace());
  ASSERT_EQ(rig.run(with(kNoPriority, {"--vacancies"})), kExitOk) << rig.errors();
  EXPECT_TRUE(in_order(
      rig.output(),
      {"6 Shipping clerk on Days: 1 of 1 position left vacant.", "2 employees asked for it:",
       "ADAMS (seniority 1): got 4 Forklift operator on Days before their tries came to it.",
       "BAKER (seniority 2): got 4 Forklift operator on Days before their tries came to it.",
       "5 Order picker on Days: 2 of 2 positions left vacant.",
       "Nobody asked for it: no employee has job 5 among the job choices.",
       "3 positions left vacant, in 2 jobs and shifts."}));
  // CLARK is without work but asked only for job 4, which has no vacancy, so he has no place in a
  // report on vacancies.
  EXPECT_THAT(rig.output(), Not(HasSubstr("CLARK")));
}

// The whole report is compared line by line, so blank lines, column widths and the order of the
// sections are fixed here too. CLARK got no work but was examined, which is why the last line can
// say that the run examined every employee: open positions remained, so nothing ended it early.
TEST(CrewrunVacancies, ListsThemWithThePlacementsAndTotals) {
  CrewrunRig rig(vacancy_workplace());
  ASSERT_EQ(rig.run(kNoPriority), kExitOk);
  const std::vector<std::string> lines = lines_of(rig.output());
  const std::vector<std::string> expected = {
      "Scheduling run with priority to the PERMANENT job: no, to SHIFT PREFERENCE: no",
      "",
      "Placements, in seniority order",
      "Snrty  Name   Shift   Job",
      "    1  ADAMS  Days    4 Forklift operator",
      "    2  BAKER  Days    4 Forklift operator",
      "    3  CLARK          no work: no opening among the jobs tried",
      "",
      "Vacancies",
      "Shift   Vacant    Job",
      "Days    1 of 1    6 Shipping clerk",
      "Days    2 of 2    5 Order picker",
      "",
      "Totals",
      "Positions asked for      5",
      "Filled                   2",
      "Left vacant              3",
      "3 employees: 2 placed, 1 without work.",
      "The run examined every employee.",
  };
  EXPECT_EQ(lines, expected);
}

// Names and descriptions in the PC character set are written as the screen
// shows them, in UTF-8, and padded by their characters, not their bytes.
TEST(CrewrunPlacements, WritesThePcCharactersAsTheScreenShowsThem) {
  // Job numbers count from 1 and the vector from 0, so jobs[3] is job 4, the one both placed
  // employees get. The accented description therefore has to appear in two lines.
  WorkplaceFiles w = vacancy_workplace();
  w.jobs[3].description = "Gabelstapler (\x82lectrique)";  // é
  w.employees[0].name = "M\x9aLLER";                       // Ü
  w.employees[2].name = "\x8f\x86SE";                      // Åå
  CrewrunRig rig(w);
  ASSERT_EQ(rig.run(kNoPriority), kExitOk);
  const std::vector<std::string> lines = lines_of(rig.output());
  // The lines are read by index below, up to lines[6]. This stops the test before a shorter report
  // would be read past its end.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[3], "Snrty  Name    Shift   Job");
  // MÜLLER is 6 characters but 7 bytes in UTF-8. Padding by bytes would move the Shift column of
  // this line against BAKER's, which is 5 characters and gets one more blank.
  EXPECT_EQ(lines[4], "    1  MÜLLER  Days    4 Gabelstapler (électrique)");
  EXPECT_EQ(lines[5], "    2  BAKER   Days    4 Gabelstapler (électrique)");
  // ÅåSE is 4 characters in 6 bytes, so a padding by bytes would be off by two here.
  EXPECT_EQ(lines[6], "    3  ÅåSE            no work: no opening among the jobs tried");
}

// One forklift operator on Days, filled by the most senior employee.
WorkplaceFiles early_end_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {"01041"};
  w.workforce = {1};
  // CLARK asks for job 6, which this work force does not have. He would get nothing even if
  // examined, yet the reason reported must be that the run did not reach him, not that no opening
  // was found.
  w.employees = {
      {"ADAMS", "1", "", "", {4}},
      {"BAKER", "2", "", "", {4}},
      {"CLARK", "3", "", "", {6}},
  };
  return w;
}

// The run stops once no position is open. ADAMS fills the only one, so of 3 employees 1 is placed
// and the other 2 were not examined. That end is told from both sides: BAKER's explanation names
// who filled the last position, ADAMS's how many employees came after him.
TEST(CrewrunEarlyEnd, TellsWhoFilledTheLastPositionAndWhoWasNotReached) {
  CrewrunRig rig(early_end_workplace());
  ASSERT_EQ(rig.run(kNoPriority), kExitOk);
  EXPECT_TRUE(in_order(
      rig.output(),
      {"1 ADAMS Days 4 Forklift operator", "2 BAKER no work: not reached: the run ended early",
       "3 CLARK no work: not reached: the run ended early", "None: every position is filled.",
       "3 employees: 1 placed, 2 without work, 2 of them not examined.",
       "The run ended early: ADAMS (seniority 1) filled the last open position."}));
  ASSERT_EQ(rig.run(with(kNoPriority, {"--explain", "BAKER"})), kExitOk);
  EXPECT_THAT(flat(rig.output()),
              HasSubstr("BAKER was not examined: the run had ended early, when ADAMS (seniority "
                        "1) filled the last open position."));
  ASSERT_EQ(rig.run(with(kNoPriority, {"--explain", "ADAMS"})), kExitOk);
  EXPECT_THAT(flat(rig.output()),
              HasSubstr("That was the last open position: the run ended here, and the 2 "
                        "employees after ADAMS in seniority order were not examined."));
  ASSERT_EQ(rig.run(with(kNoPriority, {"--format", "json"})), kExitOk);
  EXPECT_THAT(rig.output(), HasSubstr("\"ended_early\": true"));
  EXPECT_THAT(rig.output(), HasSubstr("\"no_work\": \"not reached: the run ended early\""));
}

// A forklift operator on Days and one on Grave. ADAMS prefers Grave, BAKER
// Days: the best-paid rule alone gives ADAMS Days, shift preference gives him
// Grave; BAKER the other way round. CLARK asks for a job the work force has no
// position of. Nobody has a permanent job.
WorkplaceFiles shift_moves_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {"01041", "01043"};
  w.workforce = {1, 2};
  // The third field is the preferred shift: 3 is Grave, 1 is Days. By pay alone ADAMS comes first
  // and takes Days, which leaves Grave for BAKER. With shift preference ADAMS takes Grave and
  // BAKER Days, so the same two positions change hands.
  w.employees = {
      {"ADAMS", "1", "3", "", {4}},
      {"BAKER", "2", "1", "", {4}},
      {"CLARK", "3", "1", "", {6}},
  };
  return w;
}

// Without a list of answers --compare runs all four pairs. Since nobody has a permanent job, P
// changes nothing: the first column equals the third and the second equals the fourth. CLARK is
// without work under all four, so he is counted among the 3 employees but not listed.
TEST(CrewrunCompare, ListsOnlyTheEmployeesTheShiftAnswerMoves) {
  CrewrunRig rig(shift_moves_workplace());
  ASSERT_EQ(rig.run({"--compare"}), kExitOk) << rig.errors();
  const std::vector<std::string> expected = {
      "Placements that differ between the answers",
      "(P: priority to the PERMANENT job, S: priority to SHIFT PREFERENCE)",
      "",
      "Snrty  Name   P n, S n  P n, S y  P y, S n  P y, S y",
      "    1  ADAMS  4 Days    4 Grave   4 Days    4 Grave",
      "    2  BAKER  4 Grave   4 Days    4 Grave   4 Days",
      "",
      "2 of 3 employees are placed differently.",
      "Jobs: 4 Forklift operator.",
      "",
      "P n, S n: 2 of 2 positions filled, 0 left vacant.",
      "P n, S y: 2 of 2 positions filled, 0 left vacant.",
      "P y, S n: 2 of 2 positions filled, 0 left vacant.",
      "P y, S y: 2 of 2 positions filled, 0 left vacant.",
  };
  EXPECT_EQ(lines_of(rig.output()), expected);
}

TEST(CrewrunCompare, ComparesTheAnswersGivenInTheirOrder) {
  CrewrunRig rig(shift_moves_workplace());
  // A pair is the permanent answer followed by the shift answer, so "ny" is P n, S y. The columns
  // follow the arguments and not the default order, which would put "nn" first.
  ASSERT_EQ(rig.run({"--compare", "ny", "nn"}), kExitOk);
  EXPECT_TRUE(in_order(rig.output(),
                       {"Snrty  Name   P n, S y  P n, S n", "    1  ADAMS  4 Grave   4 Days"}));
  // These two pairs differ only in the permanent answer, which can move nobody here, so the report
  // must say so instead of showing an empty table.
  ASSERT_EQ(rig.run({"--compare", "yn", "nn"}), kExitOk);
  EXPECT_THAT(rig.output(),
              HasSubstr("Every employee gets the same job and shift under all 2 answers."));
  // JSON holds the placements in the order of the answers, so the first one is that of "nn": ADAMS
  // on Days through procedure D. The check goes on to the start of the second placement to show
  // that they stand in one array.
  ASSERT_EQ(rig.run({"--compare", "--format", "json"}), kExitOk);
  EXPECT_THAT(flat(rig.output()), HasSubstr("\"name\": \"ADAMS\", \"placements\": [ { \"job\": 4, "
                                            "\"job_description\": \"Forklift operator\", "
                                            "\"shift\": 1, \"shift_name\": \"Days\", "
                                            "\"procedure\": \"D\" }, { \"job\": 4"));
}

// The CSV columns by their header names.
std::map<std::string, std::size_t> columns(const transfer::CsvRow& header) {
  // With this map the tests find a field by its header name instead of a fixed number. If a name
  // stood twice in the header, the later column would win.
  std::map<std::string, std::size_t> c;
  for (std::size_t i = 0; i < header.size(); ++i) c[header[i]] = i;
  return c;
}

// True when jq, given the JSON text, finds `filter` true.
::testing::AssertionResult jq_holds(const TempDir& dir, const std::string& json,
                                    const std::string& filter) {
  // The report goes into a file that the next call overwrites. The tests pass the rig's own
  // folder, so this may be called only after the run whose output is examined.
  dir.write("report.json", json);
  const CommandResult r =
      run_command({"jq", "-e", filter, dir.path() + "/report.json"}, "/dev/null");
  // With -e, jq ends with status 0 only if its last result is neither false nor null. A filter
  // that is false, a filter that fails and text that is not JSON all give another status, and the
  // message shows it.
  if (r.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "jq " << filter << " (status " << r.status << "): " << r.output << "\nin: " << json;
}

TEST(CrewrunJson, EveryReportIsJsonWithSenioritiesAsNumbers) {
  CREW_REQUIRE_TOOL(run_command({"jq", "--version"}).status == 0, "jq", "jq");
  WorkplaceFiles bumped = four_employees_on_days();
  // EVANS has a blank seniority, which JSON must give as null, not as 0 or an empty string.
  // Without such an employee the test could not tell these apart.
  bumped.employees.push_back({"EVANS", "", "", "", {5}});  // no seniority
  static const struct {
    bool compare;  // the workplace whose answers move employees, or the bumped one
    std::vector<std::string> args;
    const char* filter;  // what must hold besides every seniority being a number or null
  } cases[] = {
      {false, kNoPriority, "[.. | objects | select(.name == \"EVANS\") | .seniority] == [null]"},
      {false, with(kNoPriority, {"--explain", "CLARK"}), ".[0].seniority == 3"},
      {false, with(kNoPriority, {"--vacancies"}),
       "[.. | objects | select(.name == \"CLARK\") | .seniority] | length > 0 and all(. == 3)"},
      {true, {"--compare"}, "[.differences[] | .seniority] == [1, 2]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // The comparison needs the workplace where answers move people, since it lists only employees
    // whose placements differ; its filter expects the seniorities 1 and 2 and no third. The other
    // reports use the workplace with EVANS.
    CrewrunRig rig(c.compare ? shift_moves_workplace() : bumped);
    ASSERT_EQ(rig.run(with(c.args, {"--format", "json"})), kExitOk) << rig.errors();
    const std::string json = rig.output();
    // The filter looks through all depths of the report for objects with a seniority. "length > 0"
    // is needed because `all` is true for an empty list: a report that had lost its seniorities
    // would otherwise pass.
    EXPECT_TRUE(jq_holds(rig.dir, json,
                         "[.. | objects | select(has(\"seniority\")) | .seniority | type] | "
                         "length > 0 and all(. == \"number\" or . == \"null\")"));
    EXPECT_TRUE(jq_holds(rig.dir, json, c.filter));
  }
}

TEST(CrewrunCsv, ReadsBackThroughTheDataToolsReader) {
  WorkplaceFiles w = four_employees_on_days();
  w.employees[2].name = "M\x9aLLER";  // code page 437 Ü
  CrewrunRig rig(w);
  ASSERT_EQ(rig.run(with(kNoPriority, {"--format", "csv"})), kExitOk);
  const transfer::CsvParse csv = transfer::parse_csv(rig.output());
  ASSERT_FALSE(csv.error) << *csv.error;
  // This is fatal because rows 3, 4 and 5 are read by number below. The four placements follow the
  // header as rows 1 to 4, the one vacancy is row 5 and the totals are row 6.
  ASSERT_EQ(csv.rows.size(), 1u + 4 + 1 + 1);  // header, placements, the vacancy, totals
  const transfer::CsvRow& header = csv.rows[0];
  EXPECT_EQ(header,
            (transfer::CsvRow{"section", "position", "record", "seniority", "name",
                              "employee number", "job", "job description", "shift", "shift name",
                              "slot", "procedure", "positions", "filled", "vacant", "note"}));
  // Placements, the vacancy and the totals share one set of columns, so a row fills what applies
  // to it and leaves the rest empty. A row of another length would shift its values under the
  // wrong names.
  for (const transfer::CsvRow& row : csv.rows) EXPECT_EQ(row.size(), header.size());
  // The map is not const because operator[] is used on it. That operator gives 0, the "section"
  // column, for a name it does not know, so the names below must be spelled as in the header
  // checked above.
  auto c = columns(header);
  const transfer::CsvRow& muller = csv.rows[3];
  EXPECT_EQ(muller[c["section"]], "placement");
  // The byte 9A of the record comes out as C3 9C, the UTF-8 form of the same letter.
  EXPECT_EQ(muller[c["name"]], "M\xc3\x9cLLER");
  EXPECT_EQ(muller[c["seniority"]], "3");
  EXPECT_EQ(muller[c["job"]], "5");
  EXPECT_EQ(muller[c["job description"]], "Order picker");
  EXPECT_EQ(muller[c["shift name"]], "Days");
  EXPECT_EQ(muller[c["slot"]], "2");
  EXPECT_EQ(muller[c["procedure"]], "D");
  const transfer::CsvRow& davis = csv.rows[4];
  EXPECT_EQ(davis[c["job"]], "");
  EXPECT_EQ(davis[c["note"]], "no work: no opening among the jobs tried");
  const transfer::CsvRow& vacancy = csv.rows[5];
  EXPECT_EQ(vacancy[c["section"]], "vacancy");
  // One row stands for the job and shift, not for a single position: job 5 has 2 positions, 1
  // filled and 1 vacant. Added to the filled positions of jobs 4 and 6 this gives the totals 4, 3
  // and 1 below.
  EXPECT_EQ(vacancy[c["job"]], "5");
  EXPECT_EQ(vacancy[c["positions"]], "2");
  EXPECT_EQ(vacancy[c["filled"]], "1");
  EXPECT_EQ(vacancy[c["vacant"]], "1");
  const transfer::CsvRow& totals = csv.rows.back();
  EXPECT_EQ(totals[c["section"]], "totals");
  EXPECT_EQ(totals[c["positions"]], "4");
  EXPECT_EQ(totals[c["filled"]], "3");
  EXPECT_EQ(totals[c["vacant"]], "1");

  CrewrunRig moves(shift_moves_workplace());
  // The rigs go in by pointer so that the loop runs the two that exist and copies neither. The
  // comparison needs the second one, whose answers move employees.
  for (auto [r, args] : std::vector<std::pair<CrewrunRig*, std::vector<std::string>>>{
           {&rig, with(kNoPriority, {"--vacancies", "--format", "csv"})},
           {&rig, with(kNoPriority, {"--explain", "3", "--format", "csv"})},
           {&moves, {"--compare", "--format", "csv"}}}) {
    ASSERT_EQ(r->run(args), kExitOk);
    const transfer::CsvParse back = transfer::parse_csv(r->output());
    // The third word from the end labels the failing case: "--vacancies", "--compare", or "3" for
    // the explanation of employee 3.
    ASSERT_FALSE(back.error) << args[args.size() - 3];
    // One header row and at least one row of data; a report with only a header would pass the
    // check of the row lengths without showing anything.
    ASSERT_GE(back.rows.size(), 2u) << args[args.size() - 3];
    for (const transfer::CsvRow& row : back.rows) EXPECT_EQ(row.size(), back.rows[0].size());
  }
}

// ---- the run sheet

TEST(CrewrunSheet, RecordsTheFilesTheAnswersThePositionsAndTheCosts) {
  CrewrunRig rig(four_employees_on_days());
  // The clock is set before the run, so the date and time in the heading are known.
  rig.clock.set(DateTime{1987, 3, 7, 14, 5, 33});
  ASSERT_EQ(rig.run(with(kNoPriority, {"--sheet"})), kExitOk) << rig.errors();
  const std::vector<std::string> lines = lines_of(rig.output());
  ASSERT_GE(lines.size(), 3u);
  // The title has 29 characters, the date and time 19; with 31 blanks between them they fill 79
  // columns, the greatest width that the test of the limits allows.
  EXPECT_EQ(lines[0], std::string("RUN SHEET OF A SCHEDULING RUN") + std::string(31, ' ') +
                          "03-07-1987 14:05:33");
  EXPECT_EQ(lines[1], "Workplace: /srv/shop");
  EXPECT_EQ(lines[2], "Answers: priority to the PERMANENT job no, priority to SHIFT PREFERENCE no");
  const std::string text = rig.output();
  for (const char* name : {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF"}) {
    // The expected size and hash are taken from the file after the run. This works because posting
    // a sheet writes to the history and to no data file.
    const std::string bytes = *rig.dir.read(name);
    // The name is padded to 50 columns and the size is set to the right in the next 12. For
    // DEFAULT.INF (11 characters) and a size of 3 digits that makes 50 - 11 + 12 - 3 = 48 blanks.
    EXPECT_THAT(text, HasSubstr(std::string(name) +
                                std::string(50 - std::string(name).size() + 12 -
                                                std::to_string(bytes.size()).size(),
                                            ' ') +
                                std::to_string(bytes.size()) + " bytes\n    SHA-256 " +
                                sha256_hex(bytes) + "\n"))
        << name;
  }
  // FORCE.INF and EMPLFILE.INF as they are on disk, though CREWSET opens them
  // as "FORCE.inf" and "EMPLFILE.inf": sha256sum can check them by these names.
  EXPECT_THAT(text, HasSubstr("  FORCE.INF "));
  EXPECT_THAT(text, HasSubstr("  EMPLFILE.INF "));
  EXPECT_THAT(text, Not(HasSubstr(".inf")));
  EXPECT_TRUE(in_order(text, {"Positions Asked Filled Vacant", "Days 4 3 1", "Swing 0 0 0",
                              "Grave 0 0 0", "Relief 0 0 0", "All shifts 4 3 1"}));
  EXPECT_THAT(text, Not(HasSubstr("None")));
  // Filled: 14.85 + 13.60 + 11.20; asked for: 14.85 + 13.60 + 2 x 11.20.
  EXPECT_THAT(text, HasSubstr("Hourly cost of the positions filled       $     39.65\n"));
  // The two costs differ by 11.20, the rate of the one order picker position left vacant.
  EXPECT_THAT(text, HasSubstr("Hourly cost of the work force asked for   $     50.85"));
  EXPECT_TRUE(
      in_order(text, {"Employees: 4 in seniority order, 4 examined, 3 placed, 1 without "
                      "work.",
                      "Employees without work", "4 DAVIS no opening among the jobs tried"}));
}

// The last entry of the rig's history, read as a person reads the log.
HistoryEntry last_entry(const CrewrunRig& rig) {
  const std::string log = rig.dir.read("HISTORY/LOG.JSONL").value_or("");
  // The log ends with a newline at size() - 1, so the search for the one before it starts at
  // size() - 2. For "a\nb\n" it finds index 1, and the last line starts at 2. With a single line
  // nothing is found and the text is read from its start. For an empty log the subtraction wraps
  // to a huge position, which rfind accepts, and again it finds nothing.
  const std::size_t start = log.rfind('\n', log.size() - 2);
  auto parsed = parse_entry_line(log.substr(start == std::string::npos ? 0 : start + 1));
  // A line that cannot be parsed gives an empty entry. The tests then fail on its values, and
  // facts.at() throws for a fact that is not there.
  return parsed ? parsed->entry : HistoryEntry{};
}

// The sheet prints the number and the hash of its own entry, so the run has to be recorded before
// the text is finished. The entry in turn holds the answers, the results and a hash of all six
// data files, which ties the sheet to the exact input it was made from.
TEST(CrewrunSheet, IsPostedInTheHistoryAndPrintsItsEntrysHash) {
  CrewrunRig rig(four_employees_on_days());
  ASSERT_EQ(rig.run(with(kPermanentFirst, {"--sheet"})), kExitOk) << rig.errors();
  const HistoryEntry e = last_entry(rig);
  EXPECT_EQ(e.cause, "run posted");
  EXPECT_EQ(e.facts.at("posted as"), "run sheet");
  EXPECT_EQ(e.facts.at("permanent first"), "y");
  EXPECT_EQ(e.facts.at("shift first"), "n");
  EXPECT_EQ(e.facts.at("filled"), "3");
  EXPECT_EQ(e.facts.at("vacant"), "1");
  for (const char* name :
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "FORCE.INF", "EMPLFILE.INF"}) {
    EXPECT_EQ(e.facts.at(name), sha256_hex(*rig.dir.read(name))) << name;
  }
  EXPECT_THAT(rig.output(),
              HasSubstr("This run is entry " + std::to_string(e.seq) +
                        " of the workplace's history, SHA-256\n    " + e.hash + "\n"));
}

TEST(CrewrunSheet, ARunThatCannotBeRecordedGoesOnAndSaysSo) {
  CrewrunRig rig(four_employees_on_days());
  // A first sheet is posted while the log still works, so that there is a latest entry for the
  // second one to name.
  ASSERT_EQ(rig.run(with(kNoPriority, {"--sheet"})), kExitOk);
  const HistoryEntry before = last_entry(rig);
  // Only the log fails from here on. The run must still end with kExitOk and print the full sheet:
  // the failure goes to the errors and into the sheet, which names the entry of the first run as
  // the latest in place of its own.
  rig.files.fail_on(FileOp::kOther, "LOG.JSONL", EACCES);
  ASSERT_EQ(rig.run(with(kNoPriority, {"--sheet"})), kExitOk) << rig.errors();
  EXPECT_THAT(rig.errors(), HasSubstr("the run was not recorded in the workplace's history ("));
  EXPECT_THAT(rig.output(),
              HasSubstr("This run is not in the workplace's history (Permission denied"));
  EXPECT_THAT(rig.output(), HasSubstr("its latest entry is " + std::to_string(before.seq) +
                                      ", SHA-256\n    " + before.hash + "\n"));
  EXPECT_THAT(rig.output(), HasSubstr("Hourly cost of the positions filled"));
}

TEST(CrewrunSheet, PrintsThroughTheProgramsPrinterPath) {
  CrewrunRig rig(four_employees_on_days());
  rig.clock.set(DateTime{1987, 3, 7, 14, 5, 33});
  ASSERT_EQ(rig.run(with(kNoPriority, {"--sheet"})), kExitOk);
  // The sheet shown on the screen serves as the model for the printed one. Both runs see the same
  // clock and the same files, so apart from the history entry the lines must be equal.
  const std::vector<std::string> lines = lines_of(rig.output());
  rig.printer.where = "PRINTOUT/19870307-140533-001.pdf";
  ASSERT_EQ(rig.run(with(kNoPriority, {"--sheet", "--print"})), kExitOk) << rig.errors();
  EXPECT_EQ(rig.output(), "The run sheet went to the printer: PRINTOUT/19870307-140533-001.pdf.\n");
  std::string expected = "\x1b\x38\x1b\x42\x02\x1b\x30\x1b\x4e\x06\x1b\x4d\x07\x1b\x51\x5d";
  expected += "\r\n\r\n\x0e" + std::string(11, ' ') + "03-07-1987\r\n\r\n\x14\r\n";
  // Lines on the printer end with a carriage return and a line feed, while the screen text was
  // split at its line ends, so the pair is put back here.
  for (const std::string& l : lines) expected += l + "\r\n";
  expected += "\x0c";
  // The printed sheet is a run posted of its own, the next entry of the
  // history, with its own hash.
  const std::string shown = "This run is entry 7 of the workplace's history, SHA-256\r\n    ";
  // The texts with entry 7 and entry 8 are equally long, so the printed one must stand at the same
  // offset. The check of printed_at below therefore also shows that all before it has the expected
  // length.
  const std::size_t at = expected.find(shown);
  ASSERT_NE(at, std::string::npos) << expected;
  const std::string printed = "This run is entry 8 of the workplace's history, SHA-256\r\n    ";
  const std::size_t printed_at = rig.printer.bytes.find(printed);
  ASSERT_EQ(printed_at, at) << rig.printer.bytes;
  // The text and the 64 hex digits of the SHA-256 behind it are replaced by what was printed. The
  // hash of the second entry is not known beforehand, so it is taken over and not checked; all
  // other bytes are still compared.
  expected.replace(at, shown.size() + 64, rig.printer.bytes.substr(at, printed.size() + 64));
  EXPECT_EQ(dump_bytes(rig.printer.bytes), dump_bytes(expected));
  EXPECT_EQ(rig.printer.jobs_ended, 1);
  EXPECT_GE(rig.printer.flushes, 1);
}

// The printer's error comes out of the run as a standard error stop, which crewrun_main turns into
// a message and exit status 2. The errors are compared whole, so nothing else may be written
// there.
TEST(CrewrunSheet, StopsOnAPrinterFault) {
  CrewrunRig rig(four_employees_on_days());
  rig.printer.fail_with(ENOSPC);
  EXPECT_EQ(rig.run(with(kNoPriority, {"--sheet", "--print"})), kExitUsage);
  EXPECT_EQ(rig.errors(), "crewrun: the printer: Out of paper (printer)\n");
}

TEST(CrewrunSheet, KeepsToOnePageAtTheLimits) {
  WorkplaceFiles w = workplace_at_limits();
  CrewrunRig full(w);
  ASSERT_EQ(full.run(with(kShiftFirst, {"--sheet"})), kExitOk) << full.errors();
  EXPECT_LE(lines_of(full.output()).size(), static_cast<std::size_t>(kSheetLines));
  // A work force of one task leaves nearly all 500 employees without work.
  w.workforce = {1};
  // With one task in the work force the list of employees without work is far longer than the
  // page. The sheet must then fill the page exactly and use its last line to count those left out,
  // where the full work force above may stay shorter.
  CrewrunRig few(w);
  ASSERT_EQ(few.run(with(kShiftFirst, {"--sheet"})), kExitOk) << few.errors();
  const std::vector<std::string> lines = lines_of(few.output());
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kSheetLines));
  for (const std::string& l : lines) EXPECT_LE(l.size(), 79u) << l;
  EXPECT_THAT(lines.back(), HasSubstr("more without work; 'crewrun' lists every placement."));
}

// ---- faults, and nothing written

// The files of the folder, but the history beside them, which a run sheet
// or a page records the run in.
std::map<std::string, std::string> folder_contents(const TempDir& dir) {
  // The map holds names and bytes, so comparing two of them shows a file that was added, removed
  // or changed. It does not show a file rewritten with the same bytes.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "HISTORY") files[name] = *dir.read(name);
  }
  return files;
}

// The message CREWSET ends with on the same files.
std::string crewset_stop(const TempDir& dir) {
  CrewsetRig rig(WorkplaceFiles{});
  // The files of `dir` replace those the rig made for itself. The loop below then removes what
  // `dir` does not have, so that a file missing there is missing here as well and CREWSET meets
  // the same fault.
  for (const auto& [name, bytes] : folder_contents(dir)) rig.dir.write(name, bytes);
  for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path())) {
    if (!dir.read(entry.path().filename().string())) std::filesystem::remove(entry.path());
  }
  try {
    rig.run("q");
  } catch (const FatalStop& stop) {
    return stop.message();
  }
  // A run that ends normally gives a text that crewrun does not print, so the caller's comparison
  // fails and shows the reason.
  return "CREWSET did not stop";
}

TEST(CrewrunFaults, EndsWithCrewsetsMessageAndTheExitStatusOfTheFault) {
  // The faults in the content end with status 1: 3 jobs announced and 1 given, 21 fields, and a
  // task "01049" whose last digit names a shift 9. A required file that is missing ends with
  // status 2, and a missing DEFAULT.INF also brings advice on where to start.
  static const struct {
    const char* name;
    const char* file;
    const char* bytes;  // nullptr: the file is removed
    int status;
    const char* message;
  } cases[] = {
      {"jobs announced but missing", "JOBLIST.INF", "3\r\n1,\"B\",\"Supervisor\",\"38.50\"\r\n",
       kExitProblem, "Input past end (JOBLIST.INF"},
      {"too many fields", "EMPLOYEE.INF", "21\r\n", kExitProblem, "Subscript out of range"},
      {"a task beyond the tables", "TASK.INF", "1\r\n\"T\",\"01049\"\r\n", kExitProblem,
       "Subscript out of range"},
      // Started outside a workplace: where it looked, and what to do.
      {"no defaults", "DEFAULT.INF", nullptr, kExitUsage,
       "File not found (DEFAULT.INF) in /srv/shop\ncrewrun: start crewrun in the folder of a "
       "workplace, or make one with \"crewdata init DIR\"\n"},
      {"no job list", "JOBLIST.INF", nullptr, kExitUsage, "File not found (JOBLIST.INF)"},
  };
  for (const auto& c : cases) {
    CrewrunRig rig(four_employees_on_days());
    if (c.bytes) {
      rig.dir.write(c.file, c.bytes);
    } else {
      std::filesystem::remove(rig.dir.path() + "/" + c.file);
    }
    // Taken after the damage is done, so the comparison at the end shows what the run changed and
    // not what the test did.
    const auto before = folder_contents(rig.dir);
    EXPECT_EQ(rig.run(kNoPriority), c.status) << c.name;
    EXPECT_EQ(rig.output(), "") << c.name;
    EXPECT_THAT(rig.errors(), HasSubstr(c.message)) << c.name;
    // The expected message is not only written out above but also taken from CREWSET on the same
    // files, so the two programs cannot drift apart in wording.
    EXPECT_THAT(rig.errors(), HasSubstr("crewrun: " + crewset_stop(rig.dir))) << c.name;
    EXPECT_EQ(folder_contents(rig.dir), before) << c.name;
  }
}

// A width of EMPLOYEE.INF that does not lay out EMPLFILE.INF: CREWSET stops
// naming EMPLFILE.inf, which it opened; crewrun names the file to mend.
TEST(CrewrunFaults, AWidthOfEmployeeInfIsNamedThere) {
  CrewrunRig rig(four_employees_on_days());
  // The widths are added up field by field: 100 after the first and 129 after the second, so field
  // 2 is the one named. Both programs find the same fault there and differ only in the file they
  // report.
  rig.dir.write("EMPLOYEE.INF", "2\r\n\"Name\",100,\"Number\",29\r\n");
  EXPECT_EQ(rig.run(kNoPriority), kExitProblem);
  EXPECT_THAT(rig.errors(), HasSubstr("crewrun: FIELD overflow (EMPLOYEE.INF, field 2: widths of "
                                      "fields 1 to 2 add up to 129)\n"));
  EXPECT_THAT(crewset_stop(rig.dir), HasSubstr("(EMPLFILE.inf, field 2"));
}

TEST(CrewrunFaults, AFifoOrAFolderInPlaceOfADataFileIsRefusedAtOnce) {
  for (NotRegular kind : kNotRegularKinds) {
    for (const char* name :
         {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
      SCOPED_TRACE(std::string(kind_name(kind)) + " as " + name);
      // A new rig for each pair, since the test replaces one of the data files. Opening a pipe for
      // reading normally waits for a writer, so a run that opened it without looking first would
      // hang here and not fail.
      CrewrunRig rig(four_employees_on_days());
      ASSERT_TRUE(put_in_place_of(rig.dir, name, kind));
      EXPECT_EQ(rig.run(kNoPriority), kExitUsage);
      EXPECT_THAT(rig.errors(), HasSubstr("Path/File access error ("));
      EXPECT_THAT(rig.errors(), HasSubstr(", not a regular file (a folder, a pipe or a device))"));
      EXPECT_EQ(rig.output(), "");
    }
  }
}

TEST(CrewrunFaults, RefusesAnEmptyWorkForce) {
  WorkplaceFiles w = four_employees_on_days();
  // The tasks stay in place and only the choice of them is emptied. This counts as a fault in the
  // data, status 1, not as a run with nothing to fill.
  w.workforce.clear();
  CrewrunRig rig(w);
  EXPECT_EQ(rig.run(kNoPriority), kExitProblem);
  EXPECT_THAT(rig.errors(), HasSubstr("FORCE.INF holds an empty work force"));
}

TEST(CrewrunFaults, ReadsAMissingEmployeeFileAsEmptyWithoutMakingIt) {
  CrewrunRig rig(four_employees_on_days());
  std::filesystem::remove(rig.dir.path() + "/EMPLFILE.INF");
  const auto before = folder_contents(rig.dir);
  ASSERT_EQ(rig.run(with(kNoPriority, {"--sheet"})), kExitOk) << rig.errors();
  // The missing file is listed under the name CREWSET opens it by, in small letters, as there is
  // no name on disk to show. With no employees all 4 positions stay vacant.
  EXPECT_THAT(rig.output(),
              HasSubstr("EMPLFILE.inf                missing: read as an empty file"));
  EXPECT_THAT(rig.output(), HasSubstr("All shifts         4        0        4"));
  EXPECT_EQ(folder_contents(rig.dir), before);
}

TEST(CrewrunFaults, NeverWritesAFile) {
  CrewrunRig rig(four_employees_on_days());
  const auto before = folder_contents(rig.dir);
  for (const std::vector<std::string>& args :
       {kNoPriority, with(kShiftFirst, {"--explain", "3"}), with(kPermanentFirst, {"--vacancies"}),
        std::vector<std::string>{"--compare"}, with(kNoPriority, {"--format", "json"})}) {
    EXPECT_EQ(rig.run(args), kExitOk) << rig.errors();
  }
  EXPECT_EQ(folder_contents(rig.dir), before);
  // Comparing the folder would miss a file rewritten with the same bytes, so the writes are
  // counted too. The count is checked before the sheet below, which does write to the history.
  EXPECT_EQ(rig.files.count(FileOp::kWrite), 0);
  EXPECT_FALSE(std::filesystem::exists(rig.dir.path() + "/HISTORY"));
  // A run sheet is posted: recorded in the history, no data file written.
  EXPECT_EQ(rig.run(with(kNoPriority, {"--sheet"})), kExitOk) << rig.errors();
  EXPECT_EQ(folder_contents(rig.dir), before);
  EXPECT_TRUE(rig.dir.read("HISTORY/LOG.JSONL"));
  // Without --print a sheet goes to the output alone, and the printer receives no byte.
  EXPECT_EQ(rig.printer.bytes, "");
}

TEST(CrewrunUsage, HelpsAndRefusesWrongUse) {
  CrewrunRig rig(four_employees_on_days());
  EXPECT_EQ(rig.run({"--help"}), kExitOk);
  EXPECT_THAT(rig.output(), HasSubstr("Usage: crewrun --permanent-first y|n --shift-first y|n"));
  // The printer as the programs' --help names it, whatever the lines' breaks.
  std::string help = rig.output();
  // The help is wrapped at a width of its own. With its line ends turned into blanks, the sentence
  // on the printer is found wherever it is broken.
  std::replace(help.begin(), help.end(), '\n', ' ');
  EXPECT_THAT(help, HasSubstr("CREW_PRINTER, " + std::string(kPrinterSettingWords) + "."));
  EXPECT_THAT(help, Not(HasSubstr("LPT1")));
  // An empty command line is an error and not a call for help: the message names both answers that
  // are needed. The unknown option below is refused although both answers are given.
  EXPECT_EQ(rig.run({}), kExitUsage);
  EXPECT_EQ(rig.errors(),
            "crewrun: the run needs both answers: --permanent-first y|n and --shift-first y|n\n"
            "Try 'crewrun --help'.\n");
  EXPECT_EQ(rig.run(with(kNoPriority, {"--frobnicate"})), kExitUsage);
}

}  // namespace
}  // namespace crew::crewrun
