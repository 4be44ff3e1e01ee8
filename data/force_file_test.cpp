/*
 * Checks that a work force, a string with one character per task, is written as one quoted line
 * and read back unchanged, and that workforce_fit_fault names what does not fit. The tests build
 * most of their strings through tasks(), so they follow task_character. Faults are compared by
 * error, file and place.
 */
#include "data/force_file.h"

#include <gtest/gtest.h>

#include "data/work_force.h"

namespace crew {
namespace {

std::string tasks(std::initializer_list<int> numbers) {
  std::string w;
  for (int t : numbers) w += task_character(t);
  return w;
}

// A character's code is the task number plus 100: task 3 is code 103, 'g', and code 200 gives back
// task 100.
TEST(WorkForce, TasksThreeOneThreeAreTheLettersGEG) {
  EXPECT_EQ(tasks({3, 1, 3}), "geg");
  EXPECT_EQ(force_file_bytes("geg"), "\"geg\"\r\n");
  EXPECT_EQ(force_file_bytes(""), "\"\"\r\n");
  EXPECT_EQ(task_number('\xc8'), 100);
  EXPECT_EQ(task_number('d'), 0);
}

TEST(ForceFile, ReadsWhatItWritesByteForByte) {
  const std::string all = [] {
    std::string w;
    for (int t = 0; t <= 100; ++t) w += task_character(t);  // 28 and above: codes from 128 up
    return w + tasks({3, 1, 3, 28, 100, 28});
  }();
  for (const std::string& w : {tasks({3, 1, 3}), tasks({28, 29, 100}), std::string(), all}) {
    const std::string bytes = force_file_bytes(w);
    EXPECT_EQ(bytes, "\"" + w + "\"\r\n");
    auto read = read_force_file(bytes, "FORCE.INF");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, w);
  }
}

TEST(WorkForceFit, RefusesWhatTheSchedulerCannotHold) {
  TaskTable t;
  t.set(1, {"Crew", "020501123"});  // 2 of job 5, 1 of job 12 on shift 3
  t.set(2, {"Odd shift", "01059"});
  t.set(3, {"Ten", "10051"});
  t.set(4, {"Minus", "-1051"});
  // Tasks 0, 55 and 100 have no entry set in the table, and they raise no fault.
  EXPECT_FALSE(workforce_fit_fault(tasks({1, 1, 0, 55, 100}), t));
  EXPECT_FALSE(workforce_fit_fault(tasks({3, 3}), t));  // 20 of job 5 on shift 1
  // Task 3 asks for ten persons, so its third use passes the limit; code 99 lies one below task 0.
  static const struct {
    std::string workforce;
    const char* file;
    const char* where;
  } cases[] = {
      {tasks({1, 2}), "TASK.INF", "task 2: shift 9"},
      {tasks({3, 3, 3}), "FORCE.INF", "job 5 on shift 1: more than 20 positions"},
      {tasks({4}), "TASK.INF", "task 4: -1 persons of job 5"},
      {std::string(1, 'c'), "FORCE.INF", "character 1: task -1"},
  };
  for (const auto& c : cases) {
    auto fault = workforce_fit_fault(c.workforce, t);
    ASSERT_TRUE(fault) << c.where;
    EXPECT_EQ(fault->error, "Subscript out of range");
    EXPECT_EQ(fault->file, c.file);
    EXPECT_EQ(fault->where, c.where);
  }
}

}  // namespace
}  // namespace crew
