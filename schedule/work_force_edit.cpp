/*
 * Edits a work force held as a string with one character per task, in order. The facts of every
 * task number are worked out once at the start; each change to the string then ends in recount,
 * which rebuilds the refusals and totals from nothing, so they cannot drift from the rows.
 */
#include "schedule/work_force_edit.h"

#include <array>
#include <utility>

#include "data/force_file.h"
#include "data/work_force.h"

namespace crew {

// workforce_ is copied from saved_, so saved_ must stay declared before it.
WorkForceEdit::WorkForceEdit(std::optional<std::string> saved, const TaskTable& tasks,
                             const JobTable& jobs)
    : saved_(std::move(saved)), workforce_(saved_.value_or("")), tasks_(tasks) {
  // Slot 0 is filled too, so a task number is its own index; recount needs these facts.
  for (int t = 0; t <= TaskTable::kMaxTask; ++t) facts_.push_back(task_facts(tasks, jobs, t));
  recount();
}

void WorkForceEdit::rebase(std::optional<std::string> saved, std::string workforce) {
  saved_ = std::move(saved);
  workforce_ = std::move(workforce);
  recount();
}

int WorkForceEdit::task_at(int i) const {
  return task_number(workforce_.at(static_cast<std::size_t>(i)));
}

const TaskFacts& WorkForceEdit::facts(int t) const {
  if (!TaskTable::has_slot(t)) return facts_[0];
  return facts_[static_cast<std::size_t>(t)];
}

std::optional<int> WorkForceEdit::first_refused() const {
  for (std::size_t i = 0; i < refusals_.size(); ++i) {
    if (!refusals_[i].empty()) return static_cast<int>(i);
  }
  return std::nullopt;
}

// `at` equal to size() appends; a larger one makes the string throw.
std::optional<std::string> WorkForceEdit::insert(int at, int t) {
  if (workforce_.size() >= kMaxWorkForce) {
    return "A work force holds at most " + std::to_string(kMaxWorkForce) + " tasks";
  }
  workforce_.insert(static_cast<std::size_t>(at), 1, task_character(t));
  recount();
  return std::nullopt;
}

void WorkForceEdit::remove(int i) {
  workforce_.erase(static_cast<std::size_t>(i), 1);
  recount();
}

bool WorkForceEdit::move(int i, int delta) {
  const int j = i + delta;
  if (i < 0 || j < 0 || i >= size() || j >= size()) return false;
  std::swap(workforce_[static_cast<std::size_t>(i)], workforce_[static_cast<std::size_t>(j)]);
  recount();
  return true;
}

void WorkForceEdit::recount() {
  refusals_.assign(workforce_.size(), std::string());
  by_shift_ = {};
  positions_ = 0;
  cost_ = 0;
  const int taskcount = tasks_.taskcount;
  // Positions so far by shift and job (a task's groups lie in 0..4 and
  // 0..100 where it has no fault).
  std::array<std::array<int, 101>, 5> open{};
  // Row order matters: the row that takes a job past the limit gets the reason. With 20, 3 and 20
  // positions, the two 20s of one job and shift, the third row is marked at 40.
  for (std::size_t i = 0; i < workforce_.size(); ++i) {
    const int t = task_number(workforce_[i]);
    std::string& why = refusals_[i];
    if (t < 1 || t > taskcount) {
      why =
          "task " + std::to_string(t) + " is not in TASK.INF" +
          (taskcount > 0 ? " (tasks 1 to " + std::to_string(taskcount) + ")" : ", which is empty");
    }
    const TaskFacts& f = facts(t);
    if (why.empty()) why = f.fault;
    cost_ += f.cost;
    positions_ += f.persons;
    // Shift 7 has no place here, yet its persons are in positions_.
    if (f.shift >= 0 && f.shift <= 4) by_shift_[static_cast<std::size_t>(f.shift)] += f.persons;
    // A task with a fault may have a shift or job outside `open`, so it must not reach the
    // indexing below.
    if (!f.fault.empty()) continue;
    for (const StaffingGroup& g : f.groups) {
      int& n = open[static_cast<std::size_t>(f.shift)][static_cast<std::size_t>(g.job)];
      n += g.persons;
      if (n > kMaxSlots && why.empty()) {
        why = "job " + std::to_string(g.job) + " on " + shift_word(f.shift) + " has " +
              std::to_string(n) + " positions so far, and a run holds at most " +
              std::to_string(kMaxSlots);
      }
    }
  }
}

}  // namespace crew
