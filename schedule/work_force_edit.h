#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/job_table.h"
#include "data/task_table.h"
#include "schedule/task_facts.h"

namespace crew {

// A work force being edited: the tasks in order (a task twice counts twice,
// as in FORCE.INF), what each row costs and adds, the totals, and for each
// row why CREWSET's run would refuse the work force because of it.
class WorkForceEdit {
 public:
  // `saved`: the work force as FORCE.INF holds it, or nullopt when the file
  // holds none that can be read (every work force is then a change).
  // REQUIRES: the tables outlive the edit.
  WorkForceEdit(std::optional<std::string> saved, const TaskTable& tasks, const JobTable& jobs);

  int size() const { return static_cast<int>(workforce_.size()); }
  const std::string& workforce() const { return workforce_; }
  // The task of row i (0-based).
  int task_at(int i) const;
  // The facts of task t (0..100; others an empty task).
  const TaskFacts& facts(int t) const;
  // Why row i keeps the work force from being saved; empty when it does not.
  const std::string& refusal(int i) const { return refusals_.at(static_cast<std::size_t>(i)); }
  // The first row with a refusal.
  std::optional<int> first_refused() const;

  // Positions by shift code 0 (None) to 4 (Relief), the positions in all and
  // the cost per hour.
  const std::array<int, 5>& positions_by_shift() const { return by_shift_; }
  int positions() const { return positions_; }
  double cost() const { return cost_; }

  // Adds task t as row `at` (0..size()); refused, with the reason, when the
  // work force already holds the most tasks it can.
  std::optional<std::string> insert(int at, int t);
  void remove(int i);
  // Swaps row i with row i + delta (delta -1 or 1); false when there is none.
  bool move(int i, int delta);

  // True when the work force differs from the saved one.
  bool changed() const { return !saved_ || *saved_ != workforce_; }
  void mark_saved() { saved_ = workforce_; }
  // Starts again from `saved`, the file as it is now (what a save checks
  // against and what counts as no change), with `workforce` as the edit: another
  // program's change with this one's put onto it.
  void rebase(std::optional<std::string> saved, std::string workforce);

 private:
  void recount();

  std::optional<std::string> saved_;
  std::string workforce_;
  const TaskTable& tasks_;
  std::vector<TaskFacts> facts_;  // tasks 0 to 100
  std::vector<std::string> refusals_;
  std::array<int, 5> by_shift_{};
  int positions_ = 0;
  double cost_ = 0;
};

}  // namespace crew
