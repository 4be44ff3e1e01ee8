#include "data/force_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "data/data_test_util.h"
#include "data/work_force.h"
#include "platform/fake/fakes.h"

namespace crew {
namespace {

struct ForceFileTest : ::testing::Test {
  TempDir dir;
  FakeFiles files{dir.path()};
};

std::string tasks(std::initializer_list<int> numbers) {
  std::string w;
  for (int t : numbers) w += task_character(t);
  return w;
}

TEST(WorkForce, TasksThreeOneThreeAreTheLettersGEG) {
  EXPECT_EQ(tasks({3, 1, 3}), "geg");
  EXPECT_EQ(force_file_bytes("geg"), "\"geg\"\r\n");
  EXPECT_EQ(force_file_bytes(""), "\"\"\r\n");
  EXPECT_EQ(task_number('\xc8'), 100);
  EXPECT_EQ(task_number('d'), 0);
}

TEST_F(ForceFileTest, WrittenAndReadBackByteForByte) {
  const std::string all = [] {
    std::string w;
    for (int t = 0; t <= 100; ++t) w += task_character(t);  // 28 and above: codes from 128 up
    return w + tasks({3, 1, 3, 28, 100, 28});
  }();
  for (const std::string& w : {tasks({3, 1, 3}), tasks({28, 29, 100}), std::string(), all}) {
    write_force(files, "FORCE.INF", w);
    EXPECT_EQ(dir.read("FORCE.INF"), "\"" + w + "\"\r\n");
    EXPECT_EQ(read_force(files, "force.inf"), w);
  }
}

TEST_F(ForceFileTest, AFailedWriteLeavesTheOldFileWhole) {
  dir.write("FORCE.INF", "\"geg\"\r\n");
  files.fail_nth_write(1, ENOSPC);
  auto stop = stop_of([&] { write_force(files, "FORCE.INF", tasks({5, 6, 7})); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "Disk full");
  EXPECT_EQ(dir.read("FORCE.INF"), "\"geg\"\r\n");
  EXPECT_EQ(read_force(files, "FORCE.INF"), "geg");
}

TEST_F(ForceFileTest, AWorkForceThatCannotBeReadBackIsNotWritten) {
  dir.write("FORCE.INF", "\"geg\"\r\n");
  static const struct {
    std::string workforce;
    const char* error;
    const char* where;
  } cases[] = {
      {tasks({3}) + '"', "Subscript out of range", "character 2: task -66"},
      {tasks({3, 101}), "Subscript out of range", "character 2: task 101"},
      {std::string(1, ','), "Subscript out of range", "character 1: task -56"},
      {std::string(256, 'e'), "String too long", "256 tasks"},
  };
  for (const auto& c : cases) {
    auto stop = stop_of([&] { write_force(files, "FORCE.INF", c.workforce); });
    ASSERT_TRUE(stop) << c.where;
    EXPECT_EQ(stop->error, c.error);
    EXPECT_EQ(stop->where, c.where);
    EXPECT_EQ(dir.read("FORCE.INF"), "\"geg\"\r\n");
  }
  write_force(files, "FORCE.INF", std::string(255, 'e'));
  EXPECT_EQ(read_force(files, "FORCE.INF"), std::string(255, 'e'));
}

TEST_F(ForceFileTest, ReadFaults) {
  EXPECT_EQ(stop_of([&] { read_force(files, "FORCE.INF"); })->message(),
            "File not found (FORCE.INF)");
  dir.write("FORCE.INF", "");
  EXPECT_EQ(stop_of([&] { read_force(files, "FORCE.INF"); })->message(),
            "Input past end (FORCE.INF, item 1)");
  dir.write("FORCE.INF", "\"e\x96g\"\r\n");  // code 150: task 50, fine
  EXPECT_EQ(read_force(files, "FORCE.INF"), "e\x96g");
  dir.write("FORCE.INF", "\"e\xfag\"\r\n");  // code 250: task 150
  EXPECT_EQ(stop_of([&] { read_force(files, "FORCE.INF"); })->message(),
            "Subscript out of range (FORCE.INF, character 2: task 150)");
  dir.write("FORCE.INF", "\"\"\r\n");
  EXPECT_EQ(read_force(files, "FORCE.INF"), "");
}

TEST(ForceFileName, PerProgramAndOperation) {
  Defaults d;
  EXPECT_EQ(force_read_name(ProgramKind::kCrewset, d), "FORCE.inf");
  EXPECT_EQ(force_read_name(ProgramKind::kCrewlist, d), "FORCE.INF");
  EXPECT_EQ(force_write_name(d), "FORCE.inf");
  d.set(7, "B:");
  d.set(8, "\\CREW\\");
  EXPECT_EQ(force_read_name(ProgramKind::kCrewset, d), "B:\\CREW\\FORCE.inf");
  EXPECT_EQ(force_read_name(ProgramKind::kCrewlist, d), "B:FORCE.INF");
  // The entered work force goes where the next start of CREWSET reads it.
  EXPECT_EQ(force_write_name(d), force_read_name(ProgramKind::kCrewset, d));
}

TEST(WorkForceFit, RefusesWhatTheSchedulerCannotHold) {
  TaskTable t;
  t.set(1, {"Crew", "020501123"});  // 2 of job 5, 1 of job 12 on shift 3
  t.set(2, {"Odd shift", "01059"});
  t.set(3, {"Ten", "10051"});
  t.set(4, {"Minus", "-1051"});
  EXPECT_FALSE(workforce_fit_fault(tasks({1, 1, 0, 55, 100}), t));
  EXPECT_FALSE(workforce_fit_fault(tasks({3, 3}), t));  // 20 of job 5 on shift 1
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
  EXPECT_TRUE(stop_of([&] { check_workforce_fits(tasks({1, 2}), t); }));
}

}  // namespace
}  // namespace crew
