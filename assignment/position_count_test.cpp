/*
 * Checks that count_positions builds the scheduling tables from the work force and the task codes
 * alone, and that SchedulingTables refuses subscripts outside its bounds. Two helpers turn short
 * literals into a task table and a work force string; the first three tests pass these to
 * count_positions and read the tables back. A stop arrives as a FatalStop exception, so the tests
 * of bad input catch it and compare its error text.
 */
#include "assignment/position_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/force_file.h"
#include "platform/fatal_stop.h"

namespace crew {
namespace {

// Tasks are numbered from 1, so the code at index i becomes task i + 1: two codes give tasks 1 and
// 2 and a taskcount of 2.
TaskTable tasks_of(const std::vector<std::string>& codes) {
  TaskTable t;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    t.set(static_cast<int>(i + 1), Task{"Task " + std::to_string(i + 1), codes[i]});
  }
  t.taskcount = static_cast<std::int16_t>(codes.size());
  return t;
}

std::string workforce_of(std::initializer_list<int> tasks) {
  std::string w;
  for (int t : tasks) w += task_character(t);
  return w;
}

struct Entry {
  int s;
  int j;
  int open;
};

TEST(CountPositions, CountsEachTaskOfTheWorkForce) {
  // Task 1: 2 persons of job 5 and 1 of job 12 on Grave. Task 2: 1 person of
  // job 6 on shift 0. Task 3: nobody of job 6 on Days. Task 4: a code of one
  // character. Task 5: "0203", 2 persons of job 3, its last digit the shift.
  const TaskTable tasks = tasks_of({"020501123", "01060", "00061", "2", "0203"});
  struct Case {
    const char* name;
    std::string workforce;
    std::vector<Entry> nonzero;
    int totalopen;
    int maxslots;
  };
  const Case cases[] = {
      {"one task", workforce_of({1}), {{3, 5, 2}, {3, 12, 1}}, 3, 2},
      {"the same task twice doubles every count",
       workforce_of({1, 1}),
       {{3, 5, 4}, {3, 12, 2}},
       6,
       4},
      {"shift 0 counts in the total",
       workforce_of({2, 1}),
       {{0, 6, 1}, {3, 5, 2}, {3, 12, 1}},
       4,
       2},
      {"a person count of 00 adds nothing", workforce_of({3}), {}, 0, 0},
      {"a code of one character needs nobody", workforce_of({4}), {}, 0, 0},
      {"the last character is the shift even inside a group", workforce_of({5}), {{3, 3, 2}}, 2, 2},
      {"task 0 and a task beyond the list add nothing", workforce_of({0, 60}), {}, 0, 0},
      {"an empty work force", "", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulingTables t;
    count_positions(t, c.workforce, tasks, 0);
    for (int s = 0; s <= 4; ++s) {
      for (int j = 0; j <= 100; ++j) {
        int expected = 0;
        // A cell without an entry is expected to be 0, so persons counted on a wrong shift or job
        // fail the case as well as missing ones.
        for (const Entry& e : c.nonzero) {
          if (e.s == s && e.j == j) expected = e.open;
        }
        EXPECT_EQ(t.opentable(s, j), expected) << "opentable(" << s << ", " << j << ")";
      }
    }
    EXPECT_EQ(t.totalopen, c.totalopen);
    EXPECT_EQ(t.maxslots, c.maxslots);
    EXPECT_EQ(t.filledcount, 0);
  }
}

// A second run starts from the work force alone: what the first one left
// open, filled or assigned plays no part, except `assignedshift`, which means
// nothing without a job.
TEST(CountPositions, StartsOverWhateverAnEarlierRunLeft) {
  // Task 1 asks for 2 persons of job 5 and 1 of job 12 on shift 3, task 2 for 1 person of job 50
  // on shift 1. Together that makes the total of 4 and the largest entry of 2 expected below.
  const TaskTable tasks = tasks_of({"020501123", "01501"});
  SchedulingTables t;
  t.opentable(3, 5) = 1;
  t.opentable(2, 9) = 7;
  t.totalopen = 9;
  t.filledcount = 4;
  t.maxslots = 7;
  t.slottable(3, 5, 2) = 17;
  t.slottable(1, 50, 1) = 18;  // a job beyond the job list
  t.slottable(0, 0, 20) = 19;
  t.assignedjob(17) = 5;
  t.assignedshift(17) = 3;
  t.assignedjob(3) = 9;
  t.assignedjob(30) = 9;  // beyond emplcount

  // The employee count of 20 lies between the marked records: 3 and 17 must be reset, while 30
  // must keep its old job.
  count_positions(t, workforce_of({1, 2}), tasks, 20);

  EXPECT_EQ(t.opentable(3, 5), 2);
  EXPECT_EQ(t.opentable(2, 9), 0);
  EXPECT_EQ(t.opentable(1, 50), 1);
  EXPECT_EQ(t.totalopen, 4);
  EXPECT_EQ(t.filledcount, 0);
  EXPECT_EQ(t.maxslots, 2);
  EXPECT_EQ(t.slottable(3, 5, 2), 0);
  EXPECT_EQ(t.slottable(1, 50, 1), 0);
  EXPECT_EQ(t.slottable(0, 0, 20), 0);
  EXPECT_EQ(t.assignedjob(17), 0);
  EXPECT_EQ(t.assignedjob(3), 0);
  EXPECT_EQ(t.assignedshift(17), 3);
  EXPECT_EQ(t.assignedjob(30), 9);
}

TEST(CountPositions, AWorkForceTheTablesCannotHoldStopsBeforeAnyChange) {
  struct Case {
    const char* name;
    std::vector<std::string> codes;
    std::string workforce;
  };
  // The second code asks for 15 persons of job 5 on shift 1, which fits once; named twice it makes
  // 30, over the limit of 20.
  const Case cases[] = {
      {"a shift digit above 4", {"01059"}, workforce_of({1})},
      {"more than 20 positions of one job on one shift", {"15051"}, workforce_of({1, 1})},
      {"a character that names no task", {"01051"}, std::string(1, static_cast<char>(99))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulingTables t;
    // These marks would be wiped by the resets that count_positions starts with. Record 1 is
    // within the employee count of 5, so finding both values intact proves that the work force was
    // checked first.
    t.opentable(1, 1) = 3;
    t.assignedjob(1) = 4;
    try {
      count_positions(t, c.workforce, tasks_of(c.codes), 5);
      ADD_FAILURE() << "no stop";
    } catch (const FatalStop& f) {
      EXPECT_EQ(f.error, "Subscript out of range");
    }
    EXPECT_EQ(t.opentable(1, 1), 3);
    EXPECT_EQ(t.assignedjob(1), 4);
  }
}

// Each bad subscript lies just outside its range: shifts 0 to 4, jobs 0 to 100, slots 1 to 20,
// records 1 to 500.
TEST(SchedulingTables, EverySubscriptIsChecked) {
  SchedulingTables t;
  const std::vector<std::function<void()>> bad = {
      [&] { t.opentable(5, 1); },    [&] { t.opentable(-1, 1); },
      [&] { t.opentable(1, 101); },  [&] { t.opentable(1, -1); },
      [&] { t.slottable(1, 1, 0); }, [&] { t.slottable(1, 1, 21); },
      [&] { t.slottable(5, 1, 1); }, [&] { t.slottable(1, 101, 1); },
      [&] { t.assignedjob(0); },     [&] { t.assignedjob(501); },
      [&] { t.assignedshift(0); },   [&] { t.assignedshift(501); },
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    try {
      bad[i]();
      ADD_FAILURE() << "case " << i << " did not stop";
    } catch (const FatalStop& f) {
      EXPECT_EQ(f.error, "Subscript out of range") << "case " << i;
    }
  }
  // The outermost legal subscripts must work, and a write to one slot must not show in its
  // neighbour.
  t.opentable(4, 100) = 1;
  t.slottable(4, 100, 20) = 2;
  t.slottable(0, 0, 1) = 3;
  t.assignedjob(500) = 4;
  t.assignedshift(1) = 5;
  EXPECT_EQ(t.opentable(4, 100), 1);
  EXPECT_EQ(t.slottable(4, 100, 20), 2);
  EXPECT_EQ(t.slottable(0, 0, 1), 3);
  EXPECT_EQ(t.slottable(0, 0, 2), 0);
  EXPECT_EQ(t.assignedjob(500), 4);
  EXPECT_EQ(t.assignedshift(1), 5);
}

}  // namespace
}  // namespace crew
