/*
 * Runs the seniority assignment over small hand-made workplaces and compares the resulting tables,
 * or the events sent to an observer, with values written out in each case. A Scenario holds the
 * two priority answers, the openings, the job order, the employee records and the expected result.
 * run() turns the openings into tables, supplies the records through a callback and keeps the
 * tables as they were before the run, and check() needs these to work out how far each open count
 * should have fallen. Tests of the order of events pass a Recorder to run() instead and compare
 * its log as one string. Shifts 1 to 4 are Days, Swing, Grave and Relief.
 */
#include "assignment/seniority_assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fatal_stop.h"

namespace crew {
namespace {

using P = Procedure;

// ---- building blocks of a scenario

struct Opening {
  // Shift, then job, then the number of positions: {1, 6, 3} is three positions for job 6 on Days.
  // Placement below puts the job before the shift, so the two initializers must not be mixed up.
  int s;
  int j;
  int n;
};

// Job choices as stored: one character of code 32 + job per job (0 is a
// blank), padded with blanks to the field's 20 characters.
std::string choices(std::initializer_list<int> jobs) {
  // choices({8, 0, 9}) gives characters 40, 32 and 41 followed by 17 blanks, so a 0 in the middle
  // leaves a gap inside the choices.
  std::string field;
  for (int j : jobs) field += static_cast<char>(32 + j);
  // The resize also cuts, so a list of more than 20 jobs would lose its tail without notice.
  field.resize(20, ' ');
  return field;
}

// Pads on the left and never cuts. The size is tested first because width - text.size() is
// unsigned and would wrap to a huge count for a longer text.
std::string right(std::string text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
// The max keeps resize from cutting a text that is already longer than the field.
std::string left(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

// An employee record with the four fields the assignment reads, each as wide
// as its field and justified as stored.
EmployeeRecord employee(std::string seniority, std::string prefjob, std::string prefshifts,
                        std::string jobchoices) {
  EmployeeRecord r;
  r.emplname = left("EMPLOYEE", 20);
  // Texts wider than their field pass through whole: the preferred job "99999999999" stays 11
  // characters long in a field of 3, which one of the cases below relies on.
  r.seniority = right(std::move(seniority), 5);
  r.prefjob = right(std::move(prefjob), 3);
  r.prefshifts = left(std::move(prefshifts), 4);
  // Stored as given, without padding, so the caller must supply the full 20 characters; this lets
  // a test put in bytes that choices() would not produce.
  r.jobchoices = std::move(jobchoices);
  return r;
}

// The tables as the position counting leaves them for these openings.
SchedulingTables positions(const std::vector<Opening>& open) {
  SchedulingTables t;
  for (const Opening& o : open) {
    // Adds to the count instead of setting it, so two openings for the same shift and job sum up.
    // The cast is needed because the addition is done in int.
    t.opentable(o.s, o.j) = static_cast<std::int16_t>(t.opentable(o.s, o.j) + o.n);
    // Openings on shift 0 count here as well, which is what keeps a run from ending early when
    // such a position can't be filled.
    t.totalopen = static_cast<std::int16_t>(t.totalopen + o.n);
    // The largest count in one shift and job, not a total: {1, 6, 3} and {2, 6, 1} give maxslots 3
    // and totalopen 4.
    if (t.opentable(o.s, o.j) > t.maxslots) t.maxslots = t.opentable(o.s, o.j);
  }
  return t;
}

// Record number, job, shift and slot: {1, 5, 2, 1} is record 1 in job 5 on Swing, slot 1.
struct Placement {
  int e;
  int j;
  int s;
  int k;
};

// The cases fill this by position, so a field added or moved in the middle shifts the meaning of
// every later value. A new field belongs at the end with a default, like ended_early.
struct Scenario {
  const char* name;
  bool permfirst;
  bool shiftfirst;
  std::vector<Opening> open;
  // Best-paid job first; procedure D tries jobs in this order, whatever the order of the
  // employee's own choices.
  std::vector<std::int16_t> joborder;
  std::vector<EmployeeRecord> records;  // record n is element n - 1
  std::vector<std::int16_t> emplorder;  // empty: 1, 2, ... n
  std::vector<Placement> placed;        // everyone else gets nothing
  // The record number of the last employee examined, not a place in emplorder: with the order {2,
  // 1} a full run leaves 1 here. It is 0 when there are no employees.
  std::int16_t lastscanned;
  bool ended_early = false;
};

// The tables before the run are kept beside the result, as the expected open counts are worked out
// from them; reads lists the record numbers in the order the run asked for them.
struct Outcome {
  AssignmentResult result;
  SchedulingTables before;
  std::vector<std::int16_t> reads;
};

// The observer may be left out, and check() does so; the tests that compare event logs pass one.
Outcome run(const Scenario& sc, AssignmentObserver* observer = nullptr) {
  Outcome r;
  r.before = positions(sc.open);
  std::vector<std::int16_t> order = sc.emplorder;
  if (order.empty()) {
    for (std::size_t n = 1; n <= sc.records.size(); ++n)
      order.push_back(static_cast<std::int16_t>(n));
  }
  const AssignmentInput input{
      .positions = r.before,
      .emplorder = order,
      .joborder = sc.joborder,
      .read_record = [&](std::int16_t n) -> const EmployeeRecord& {
        // Noted before the lookup, so the list shows each request in turn, including a repeated
        // one.
        r.reads.push_back(n);
        // Records are numbered from 1 but stored from 0. at() throws for a number outside the
        // list, so a wrong record number fails the test instead of reading past the end.
        return sc.records.at(static_cast<std::size_t>(n - 1));
      },
  };
  r.result = run_assignment(input, sc.permfirst, sc.shiftfirst, observer);
  return r;
}

// Checks every table the run sets against the expected placements.
void check(const Scenario& sc) {
  // Puts the scenario's name in each failure message, since many cases share these same
  // expectations.
  SCOPED_TRACE(sc.name);
  const Outcome r = run(sc);
  const SchedulingTables& t = r.result.tables;
  for (std::size_t n = 1; n <= sc.records.size(); ++n) {
    const int e = static_cast<int>(n);
    // Stays null for a record without an expected placement, which must then end with job 0.
    const Placement* p = nullptr;
    for (const Placement& q : sc.placed) {
      if (q.e == e) p = &q;
    }
    if (p) {
      EXPECT_EQ(t.assignedjob(e), p->j) << "record " << e;
      EXPECT_EQ(t.assignedshift(e), p->s) << "record " << e;
      EXPECT_EQ(t.slottable(p->s, p->j, p->k), e) << "record " << e << " slot " << p->k;
    } else {
      EXPECT_EQ(t.assignedjob(e), 0) << "record " << e << " should have no job";
    }
  }
  // Counts the occupied slots over the whole table. Each expected slot has been checked above, so
  // an equal total proves that no other slot was filled by mistake.
  int held = 0;
  for (int s = 0; s <= 4; ++s) {
    for (int j = 0; j <= 100; ++j) {
      int here = 0;
      // Adds 1 for each expected placement in this shift and job. Two placements from three
      // openings must leave an open count of 1, and an untouched cell must keep its count.
      for (const Placement& q : sc.placed) here += (q.s == s && q.j == j);
      EXPECT_EQ(t.opentable(s, j), r.before.opentable(s, j) - here)
          << "opentable " << s << "," << j;
      for (int k = 1; k <= 20; ++k) held += t.slottable(s, j, k) != 0;
    }
  }
  EXPECT_EQ(held, static_cast<int>(sc.placed.size())) << "slots held";
  EXPECT_EQ(t.filledcount, static_cast<int>(sc.placed.size()));
  // The total stays as it was before the run; progress shows in filledcount and in the separate
  // open counts.
  EXPECT_EQ(t.totalopen, r.before.totalopen);
  EXPECT_EQ(r.result.lastscanned, sc.lastscanned);
  EXPECT_EQ(r.result.ended_early, sc.ended_early);
}

// ---- the route table

TEST(RouteFor, EveryRowOfTheRouteTable) {
  struct Case {
    bool perm, shift, job, shifts;
    std::vector<Procedure> route;
  };
  // All 16 combinations of the four flags. B needs all four; C needs the shift priority and
  // preferred shifts; A needs the permanent priority and a preferred job, and gives way when the
  // shift priority and preferred shifts are both present. D closes every route.
  const Case cases[] = {
      {false, false, false, false, {P::kD}},
      {false, false, false, true, {P::kD}},
      {false, false, true, false, {P::kD}},
      {false, false, true, true, {P::kD}},
      {true, false, false, false, {P::kD}},
      {true, false, false, true, {P::kD}},
      {true, false, true, false, {P::kA, P::kD}},
      {true, false, true, true, {P::kA, P::kD}},
      {false, true, false, false, {P::kD}},
      {false, true, true, false, {P::kD}},
      {false, true, false, true, {P::kC, P::kD}},
      {false, true, true, true, {P::kC, P::kD}},
      {true, true, true, true, {P::kB, P::kC, P::kD}},
      {true, true, true, false, {P::kA, P::kD}},
      {true, true, false, true, {P::kC, P::kD}},
      {true, true, false, false, {P::kD}},
  };
  for (const Case& c : cases) {
    const Route r = route_for(c.perm, c.shift, c.job, c.shifts);
    // Copied into a vector so that it can be compared with the expected list, length and order
    // included.
    const std::vector<Procedure> got(r.procedures().begin(), r.procedures().end());
    EXPECT_EQ(got, c.route) << "perm " << c.perm << " shift " << c.shift << " job " << c.job
                            << " shifts " << c.shifts;
  }
}

// One employee whom each procedure would place differently: A gives job 5 on
// Days, B job 5 on Swing, C job 8 on Swing, D job 9 on Days (job 9 is the best
// paid, job 5 is not among the choices).
TEST(RunAssignment, EachRouteStartsWithItsFirstProcedure) {
  // Four positions for one employee, so a single placement never fills the last one and
  // ended_early stays false in all these cases.
  const std::vector<Opening> open = {{1, 5, 1}, {2, 5, 1}, {2, 8, 1}, {1, 9, 1}};
  const std::vector<std::int16_t> joborder = {9, 8, 5};
  const std::string jc = choices({8, 9});
  const EmployeeRecord both = employee("1", "5", "2", jc);
  const EmployeeRecord job_only = employee("1", "5", "", jc);
  const EmployeeRecord shifts_only = employee("1", "", "2", jc);
  // A "0" in either field counts as no preference, just as a blank does, so this record goes
  // straight to D even with both priorities on.
  const EmployeeRecord neither = employee("1", "0", "0", jc);
  const Placement a{1, 5, 1, 1}, b{1, 5, 2, 1}, c{1, 8, 2, 1}, d{1, 9, 1, 1};
  const Scenario cases[] = {
      {"no priorities, job and shifts: D", false, false, open, joborder, {both}, {}, {d}, 1},
      {"no priorities, neither: D", false, false, open, joborder, {neither}, {}, {d}, 1},
      {"permanent only, job: A", true, false, open, joborder, {job_only}, {}, {a}, 1},
      {"permanent only, job and shifts: A", true, false, open, joborder, {both}, {}, {a}, 1},
      {"permanent only, no job: D", true, false, open, joborder, {shifts_only}, {}, {d}, 1},
      {"shift only, shifts: C", false, true, open, joborder, {shifts_only}, {}, {c}, 1},
      {"shift only, job and shifts: C", false, true, open, joborder, {both}, {}, {c}, 1},
      {"shift only, no shifts: D", false, true, open, joborder, {job_only}, {}, {d}, 1},
      {"both, job and shifts: B", true, true, open, joborder, {both}, {}, {b}, 1},
      {"both, job only: A", true, true, open, joborder, {job_only}, {}, {a}, 1},
      {"both, shifts only: C", true, true, open, joborder, {shifts_only}, {}, {c}, 1},
      {"both, neither: D", true, true, open, joborder, {neither}, {}, {d}, 1},
  };
  for (const Scenario& sc : cases) check(sc);
}

// Each procedure that finds nothing hands over to the next one of the route.
TEST(RunAssignment, ARouteGoesOnWhileNothingIsFound) {
  const std::vector<std::int16_t> joborder = {9, 8, 5};
  const std::string jc = choices({8, 9});
  // Only the first case ends early, because its single position is filled. The second and third
  // leave positions open, and the last places nobody: jobs 5 and 7 are open, but the employee
  // prefers 6 and chose 8 and 9.
  const Scenario cases[] = {
      {"A finds job 5 full, D follows",
       true,
       false,
       {{1, 9, 1}},
       joborder,
       {employee("1", "5", "", jc)},
       {},
       {{1, 9, 1, 1}},
       1,
       true},
      {"B finds job 5 closed on Swing, C follows",
       true,
       true,
       {{1, 5, 1}, {2, 8, 1}, {1, 9, 1}},
       joborder,
       {employee("1", "5", "2", jc)},
       {},
       {{1, 8, 2, 1}},
       1},
      {"B and C find nothing on Swing, D follows",
       true,
       true,
       {{1, 5, 1}, {1, 8, 1}},
       joborder,
       {employee("1", "5", "2", jc)},
       {},
       {{1, 8, 1, 1}},
       1},
      {"nothing anywhere among the choices",
       true,
       true,
       {{1, 5, 1}, {3, 7, 1}},
       joborder,
       {employee("1", "6", "2", jc)},
       {},
       {},
       1},
  };
  for (const Scenario& sc : cases) check(sc);
}

// ---- the edge cases of the rules

TEST(RunAssignment, SeniorityOrderAndThePassedOver) {
  const std::vector<std::int16_t> joborder = {6, 9};
  // In the second case six records are passed over and record 7 gets slot 5, the top one of five,
  // so being passed over uses up no position but still counts as examined. The value 2.6 is
  // treated as reserved although it is no whole number. In the third case the early end is
  // reported even though the last position went to the last employee.
  const Scenario cases[] = {
      // Record 2 has seniority 1 and comes first in the order; record 1 gets
      // nothing from job 6. Job 9 keeps the run from ending early.
      {"seniority 1 gets the one position",
       false,
       false,
       {{1, 6, 1}, {1, 9, 1}},
       joborder,
       {employee("2", "", "", choices({6})), employee("1", "", "", choices({6}))},
       {2, 1},
       {{2, 6, 1, 1}},
       1},
      {"seniority 0, blank and reserved jobs 1 to 3 get nothing",
       false,
       false,
       {{1, 6, 5}},
       joborder,
       {employee("0", "", "", choices({6})), employee("", "", "", choices({6})),
        employee("3", "1", "", choices({6})), employee("4", "2", "", choices({6})),
        employee("5", "3", "", choices({6})), employee("6", "2.6", "", choices({6})),
        employee("7", "", "", choices({6}))},
       {},
       {{7, 6, 1, 5}},
       7},
      {"a preferred job of 4 or 0.4 is no reserved job",
       true,
       false,
       {{1, 6, 2}},
       joborder,
       {employee("1", "0.4", "", choices({6})), employee("2", "4", "", choices({6}))},
       {},
       {{1, 6, 1, 2}, {2, 6, 1, 1}},
       2,
       true},
  };
  for (const Scenario& sc : cases) check(sc);
}

// Most cases set two rules against each other. With shifts "32" and choices 4, 7, C tries both
// jobs on Grave before turning to Swing, so job 7 on Grave wins over job 4 on Swing. When both are
// open on Grave, job 4 wins because it was chosen first, although job 7 pays more. With choices 8,
// blank, 9, C never reaches 9, while D walks the job order and finds it anywhere in the field.
TEST(RunAssignment, ProceduresAsTheRulesSay) {
  const Scenario cases[] = {
      // Job 7 pays 9.00 and job 4 pays 5.00.
      {"D gives the best-paid choice on its first open shift",
       false,
       false,
       {{1, 4, 1}, {2, 7, 1}, {4, 7, 1}},
       {7, 4},
       {employee("1", "", "", choices({4, 7}))},
       {},
       {{1, 7, 2, 1}},
       1},
      {"C honours the order of the preferred shifts first",
       false,
       true,
       {{2, 4, 1}, {3, 7, 1}},
       {7, 4},
       {employee("1", "", "32", choices({4, 7}))},
       {},
       {{1, 7, 3, 1}},
       1},
      {"C honours the order of the job choices second",
       false,
       true,
       {{3, 4, 1}, {3, 7, 1}},
       {7, 4},
       {employee("1", "", "3", choices({4, 7}))},
       {},
       {{1, 4, 3, 1}},
       1},
      {"C passes over a job open only on Relief; D gives it",
       false,
       true,
       {{4, 9, 1}},
       {9},
       {employee("1", "", "4", choices({9}))},
       {},
       {{1, 9, 4, 1}},
       1,
       true},
      {"C stops at a blank in the choices; D finds the job after it",
       false,
       true,
       {{1, 9, 1}, {2, 9, 1}},
       {9, 8},
       {employee("1", "", "2", choices({8, 0, 9}))},
       {},
       {{1, 9, 1, 1}},
       1},
      {"a blank first means no choices at all for C and D",
       false,
       true,
       {{1, 8, 1}},
       {8},
       {employee("1", "", "1", choices({}))},
       {},
       {},
       1},
      {"A gives the preferred job outside the choices",
       true,
       false,
       {{3, 5, 1}, {1, 8, 1}},
       {8, 5},
       {employee("1", "5", "", choices({8}))},
       {},
       {{1, 5, 3, 1}},
       1},
      {"B gives the preferred job outside the choices",
       true,
       true,
       {{1, 5, 1}, {2, 5, 1}},
       {5},
       {employee("1", "5", "2", choices({8}))},
       {},
       {{1, 5, 2, 1}},
       1},
      {"B tries the preferred shifts in their order",
       true,
       true,
       {{1, 5, 1}, {2, 5, 1}, {4, 5, 1}},
       {5},
       {employee("1", "5", "42", choices({}))},
       {},
       {{1, 5, 4, 1}},
       1},
      {"without the permanent priority the preferred job counts only as a choice",
       false,
       false,
       {{1, 5, 1}, {1, 8, 1}},
       {5, 8},
       {employee("1", "5", "", choices({8}))},
       {},
       {{1, 8, 1, 1}},
       1},
  };
  for (const Scenario& sc : cases) check(sc);
}

// Both priorities, preferred job 5 and preferred shift 2 alone: the senior
// employee takes job 5 on Swing through B; for the second, job 5 is full on
// Swing, so C gives a job choice on Swing if one is open, else D, which may
// give job 5 on Days since job 5 is among his choices.
TEST(RunAssignment, BothPrioritiesWithThePreferredShiftFull) {
  const EmployeeRecord senior = employee("1", "5", "2", choices({8, 5}));
  const EmployeeRecord junior = employee("2", "5", "2", choices({8, 5}));
  // In the second case D takes job 5 because it leads the job order, although job 8 stands first
  // among the junior's choices and is open on Grave.
  const Scenario cases[] = {
      {"a choice open on Swing",
       true,
       true,
       {{2, 5, 1}, {1, 5, 1}, {2, 8, 1}, {3, 8, 1}},
       {5, 8},
       {senior, junior},
       {},
       {{1, 5, 2, 1}, {2, 8, 2, 1}},
       2},
      {"no choice open on Swing: D gives job 5 on Days",
       true,
       true,
       {{2, 5, 1}, {1, 5, 1}, {3, 8, 1}},
       {5, 8},
       {senior, junior},
       {},
       {{1, 5, 2, 1}, {2, 5, 1, 1}},
       2},
  };
  for (const Scenario& sc : cases) check(sc);
}

// A placement takes the slot whose number equals the count still open: 3 open gives slot 3, then 2
// open gives slot 2. The run ends early once the filled count reaches the total. A position on
// shift 0 keeps 1 filled below a total of 2, so all three employees are examined; with no
// positions at all, 0 of 0 filled does not count as an early end.
TEST(RunAssignment, SlotsFillFromTheTopAndTheRunCanEndEarly) {
  const EmployeeRecord six = employee("1", "", "", choices({6}));
  const Scenario cases[] = {
      {"three positions, two employees: slots 3 and 2",
       false,
       false,
       {{1, 6, 3}},
       {6},
       {six, six},
       {},
       {{1, 6, 1, 3}, {2, 6, 1, 2}},
       2},
      {"the last position filled ends the run",
       false,
       false,
       {{1, 6, 2}},
       {6},
       {six, six, six, six},
       {},
       {{1, 6, 1, 2}, {2, 6, 1, 1}},
       2,
       true},
      {"positions on shift 0 are never filled and nobody is left out",
       false,
       false,
       {{0, 6, 1}, {1, 6, 1}},
       {6},
       {six, six, six},
       {},
       {{1, 6, 1, 1}},
       3},
      {"no positions at all: every employee is still examined",
       false,
       false,
       {},
       {6},
       {six, six},
       {},
       {},
       2},
      {"no employees: lastscanned stays 0", false, false, {{1, 6, 1}}, {6}, {}, {}, {}, 0},
  };
  for (const Scenario& sc : cases) check(sc);
}

TEST(RunAssignment, TheEarlyEndReadsNoFurtherRecord) {
  const EmployeeRecord six = employee("1", "", "", choices({6}));
  const Scenario sc{"",        false,          false, {{1, 6, 1}}, {6}, {six, six, six},
                    {3, 1, 2}, {{3, 6, 1, 1}}, 3,     true};
  // Calls run() directly because check() does not look at the reads. The order starts with record
  // 3, so lastscanned must be 3, where a place in the order would give 1.
  const Outcome r = run(sc);
  EXPECT_EQ(r.reads, (std::vector<std::int16_t>{3}));
  EXPECT_EQ(r.result.lastscanned, 3);
}

// Values the tables cannot hold are no position, never a subscript.
TEST(RunAssignment, ValuesOutsideTheTablesFindNothing) {
  // Each case expects the bad value to be skipped and the route to go on to a valid position. The
  // position on job 0 is really open, so a preferred job of 0.3 would be given it if a rounded 0
  // were accepted. In the byte case, character 31 stands for job -1 and 200 for job 168; substr(0,
  // 18) keeps the field at 20 characters. The huge number does not fit a 32-bit int.
  const Scenario cases[] = {
      {"preferred shift digits above 4",
       true,
       true,
       {{1, 5, 1}},
       {5},
       {employee("1", "5", "95", choices({5}))},
       {},
       {{1, 5, 1, 1}},
       1,
       true},
      {"a preferred job above 100",
       true,
       false,
       {{1, 8, 1}},
       {8},
       {employee("1", "150", "", choices({8}))},
       {},
       {{1, 8, 1, 1}},
       1,
       true},
      {"a negative preferred job",
       true,
       true,
       {{1, 8, 1}},
       {8},
       {employee("1", "-7", "1", choices({8}))},
       {},
       {{1, 8, 1, 1}},
       1,
       true},
      {"a preferred job rounding to 0 never gets job 0",
       true,
       false,
       {{1, 0, 1}, {1, 8, 1}},
       {8},
       {employee("1", "0.3", "", choices({8}))},
       {},
       {{1, 8, 1, 1}},
       1},
      {"job choices below the blank and above job 100",
       false,
       true,
       {{1, 8, 1}},
       {8},
       {employee("1", "", "1", std::string("\x1f\xc8") + choices({8}).substr(0, 18))},
       {},
       {{1, 8, 1, 1}},
       1,
       true},
      {"a huge preferred job",
       true,
       false,
       {{1, 8, 1}},
       {8},
       {employee("1", "99999999999", "", choices({8}))},
       {},
       {{1, 8, 1, 1}},
       1,
       true},
  };
  for (const Scenario& sc : cases) check(sc);
}

TEST(RunAssignment, ASlotAlreadyTakenIsNoOpening) {
  SchedulingTables before = positions({{1, 6, 1}, {2, 6, 1}});
  // The open count for Days still says 1 while its only slot is held by 9, so the count alone is
  // not enough: the slot must be empty too. D then moves on to Swing, and the 9 must survive the
  // run.
  before.slottable(1, 6, 1) = 9;
  const EmployeeRecord r = employee("1", "", "", choices({6}));
  const std::vector<std::int16_t> order = {1}, jobs = {6};
  // Filled by position: the tables, the employee order, the job order, then the record callback,
  // which returns the same record for any number.
  const AssignmentInput input{before, order, jobs,
                              [&](std::int16_t) -> const EmployeeRecord& { return r; }};
  const AssignmentResult res = run_assignment(input, false, false, nullptr);
  EXPECT_EQ(res.tables.assignedjob(1), 6);
  EXPECT_EQ(res.tables.assignedshift(1), 2);
  EXPECT_EQ(res.tables.slottable(1, 6, 1), 9);
}

// ---- what the observer is told

// Writes each event as a short word.
class Recorder : public AssignmentObserver {
 public:
  void employee_read(int, std::int16_t e, const EmployeeRecord&) override {
    add("read" + std::to_string(e));
  }
  void passed_over(std::int16_t e, const EmployeeRecord&, PassOver why) override {
    add("pass" + std::to_string(e) + (why == PassOver::kNotActive ? "inactive" : "reserved"));
  }
  void taken_up(std::int16_t e, const EmployeeRecord&, const Route&) override {
    add("up" + std::to_string(e));
  }
  void procedure_started(std::int16_t, Procedure p) override {
    // Turns the enumerator's value into a letter, which holds only while kA to kD have the values
    // 0 to 3 in that order.
    add(std::string(1, static_cast<char>('A' + static_cast<int>(p))));
  }
  void job_shown(int j) override { add("j" + std::to_string(j)); }
  void shift_shown(int s) override { add("s" + std::to_string(s)); }
  // The position counts from 1 and is that of the blank that stopped the scan: two choices give
  // end3@3 on Grave, and no choices give position 1.
  void choices_ended(int s, int position) override {
    add("end" + std::to_string(s) + "@" + std::to_string(position));
  }
  void job_passed_over(int j, JobPassOver why) override {
    // Indexed by the enumerator's value, so the words must stay in the order of JobPassOver, and a
    // new enumerator needs a new word here. The same holds for the list in no_position with
    // NoPosition.
    static const char* names[] = {"notajob", "held", "notchoice"};
    add("skip" + std::to_string(j) + names[static_cast<int>(why)]);
  }
  void no_position(int j, int s, NoPosition why) override {
    static const char* names[] = {"none", "taken", "notashift", "notajob"};
    add("no" + std::to_string(j) + "/" + std::to_string(s) + names[static_cast<int>(why)]);
  }
  void placed(std::int16_t e, int j, int s, int k, int remaining) override {
    // placed1:5/4#1left2 reads as record 1 in job 5 on shift 4, slot 1, with two positions still
    // open.
    add("placed" + std::to_string(e) + ":" + std::to_string(j) + "/" + std::to_string(s) + "#" +
        std::to_string(k) + "left" + std::to_string(remaining));
  }
  void not_placed(std::int16_t e) override { add("nothing" + std::to_string(e)); }
  void ended_early(std::int16_t e) override { add("early" + std::to_string(e)); }

  // Grows for as long as the object lives, so each scenario needs a Recorder of its own.
  std::string log;

 private:
  // The blank goes before each word except the first, so the expected strings have none at either
  // end.
  void add(const std::string& word) { log += (log.empty() ? "" : " ") + word; }
};

TEST(AssignmentObserver, ShiftPriorityTriesEachPreferredShiftOverTheChoices) {
  // Preferred shifts 3 then 2, job choices 4 then 7, both open on Days only:
  // job 4 on Grave, job 7 on Grave, job 4 on Swing, job 7 on Swing, then D.
  const Scenario sc{"",     false,
                    true,   {{1, 4, 1}, {1, 7, 1}, {4, 4, 1}},
                    {7, 4}, {employee("1", "", "32", choices({4, 7}))},
                    {},     {},
                    1};
  Recorder rec;
  run(sc, &rec);
  // D takes job 7 first because it leads the job order {7, 4}. Three positions were open, hence
  // left2.
  EXPECT_EQ(rec.log,
            "read1 up1 C s3 j4 no4/3none j7 no7/3none end3@3 s2 j4 no4/2none j7 no7/2none end2@3 "
            "D j7 s1 placed1:7/1#1left2");
}

TEST(AssignmentObserver, EventsOfEachProcedure) {
  struct Case {
    const char* name;
    Scenario sc;
    const char* log;
  };
  // Only the logs are compared, so the placements in these scenarios are left empty even where the
  // log shows one. In the third case job 10 is neither open nor chosen and is reported as held,
  // which shows that D tests for openings before choices. In the fourth, C skips job 8 without
  // trying a shift because it is open only on Relief, and D then reaches it at shift 4. In the
  // last, job -1 is skipped and the scan goes on to job 7, unlike at a blank.
  const Case cases[] = {
      {"passed over by either test",
       {"",
        false,
        false,
        {{1, 6, 1}, {2, 6, 1}},
        {6},
        {employee("0", "", "", choices({6})), employee("1", "2", "", choices({6}))},
        {},
        {},
        2},
       "read1 pass1inactive read2 pass2reserved"},
      {"A over the four shifts, then D",
       {"",
        true,
        false,
        {{4, 5, 1}, {1, 8, 1}, {1, 9, 1}},
        {9, 8, 5},
        {employee("1", "5", "", choices({8}))},
        {},
        {},
        1},
       "read1 up1 A j5 s1 no5/1none s2 no5/2none s3 no5/3none s4 placed1:5/4#1left2"},
      {"D passes over full jobs and jobs not chosen",
       {"",
        false,
        false,
        {{2, 8, 1}, {1, 9, 1}},
        {10, 9, 8},
        {employee("1", "", "", choices({8}))},
        {},
        {},
        1},
       "read1 up1 D j10 skip10held j9 skip9notchoice j8 s1 no8/1none s2 placed1:8/2#1left1"},
      {"C passes over a job held on Days, Swing and Grave",
       {"", false, true, {{4, 8, 1}}, {8}, {employee("1", "", "1", choices({8}))}, {}, {}, 1},
       "read1 up1 C s1 j8 skip8held end1@2 D j8 s1 no8/1none s2 no8/2none s3 no8/3none s4 "
       "placed1:8/4#1left0 early1"},
      {"B with shift digits the tables cannot hold, then nothing",
       {"", true, true, {{1, 7, 1}}, {7}, {employee("1", "5", "6", choices({}))}, {}, {}, 1},
       "read1 up1 B j5 s6 no5/6notashift C s6 end6@1 D j7 skip7notchoice nothing1"},
      {"C with job choices the tables cannot hold",
       {"",
        false,
        true,
        {{1, 7, 1}},
        {7},
        {employee("1", "", "1", std::string("\x1f") + choices({7}).substr(0, 19))},
        {},
        {},
        1},
       "read1 up1 C s1 j-1 skip-1notajob j7 placed1:7/1#1left0 early1"},
  };
  for (const Case& c : cases) {
    Recorder rec;
    run(c.sc, &rec);
    EXPECT_EQ(rec.log, c.log) << c.name;
  }
}

}  // namespace
}  // namespace crew
