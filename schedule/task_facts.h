#pragma once

#include <string>
#include <vector>

#include "data/job_table.h"
#include "data/task_table.h"

namespace crew {

// What SCHEDULE shows of one task: its crews in words, its positions and its
// hourly cost, the cost summed as CREWLIST's work-force report sums it (each
// group's persons times the numeric value of its job's base wage).
struct TaskFacts {
  int task = 0;
  std::string name;
  int shift = 0;
  std::vector<StaffingGroup> groups;
  int persons = 0;
  double cost = 0;
  // Why CREWSET's run cannot hold the task (a shift that does not exist, a
  // group whose job is outside 0 to 100 or whose count is negative), empty
  // when it can.
  std::string fault;
};

// The facts of task t of `tasks` priced with `jobs`; a number outside the
// table is an empty task.
TaskFacts task_facts(const TaskTable& tasks, const JobTable& jobs, int t);
// The facts of `task`, numbered t.
TaskFacts task_facts(const Task& task, const JobTable& jobs, int t);

// The crews of a task in words: "2 of job 7, 1 of job 4"; groups of no
// persons are left out; "nobody" when no group asks for anyone.
std::string crews_text(const std::vector<StaffingGroup>& groups);

// The shift's name as the screens show it ("Days", "Relief"), or "shift 9"
// for one that does not exist.
std::string shift_word(int shift);

// An amount of money as SCHEDULE's screens write it: a dollar sign and the
// dollars and cents, rounded as CREWLIST's reports round them, in the width
// the amount needs ("$54.00", "$1100.35", "-$3.10"), never with the reports'
// sign of an amount too wide for its field.
std::string money_text(double cost);

}  // namespace crew
