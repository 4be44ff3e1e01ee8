/*
 * Turns shift, job, slot and record subscripts into places in flat arrays. Every accessor goes
 * through one of three index functions, which check the subscripts first and end the program on a
 * bad one.
 */
#include "assignment/scheduling_tables.h"

#include <string>

#include "platform/fatal_stop.h"

namespace crew {

namespace {

[[noreturn]] void out_of_range(const std::string& what) {
  fatal_stop("Subscript out of range", "", what);
}

std::string subscripts(int a, int b) { return std::to_string(a) + ", " + std::to_string(b); }

}  // namespace

std::size_t SchedulingTables::open_index(int s, int j) {
  // Checked before the arithmetic, since job 101 on shift 0 would otherwise land on index 101, the
  // entry of shift 1, job 0.
  if (!has_shift(s) || !has_job(j)) out_of_range("opentable(" + subscripts(s, j) + ")");
  // One row of 101 jobs per shift: shift 2, job 5 gives 2 * 101 + 5 = 207.
  return static_cast<std::size_t>(s * (kMaxJob + 1) + j);
}

std::size_t SchedulingTables::slot_index(int s, int j, int k) {
  if (!has_shift(s) || !has_job(j) || !has_slot(k)) {
    out_of_range("slottable(" + subscripts(s, j) + ", " + std::to_string(k) + ")");
  }
  // Slots count from 1, hence k - 1: shift 1, job 3, slot 20 gives 104 * 20 + 19 = 2099.
  return static_cast<std::size_t>((s * (kMaxJob + 1) + j) * kMaxSlots + (k - 1));
}

std::size_t SchedulingTables::record_index(int e, const char* table) {
  if (!has_record(e)) out_of_range(std::string(table) + "(" + std::to_string(e) + ")");
  return static_cast<std::size_t>(e - 1);
}

std::int16_t& SchedulingTables::opentable(int s, int j) { return open_[open_index(s, j)]; }
std::int16_t SchedulingTables::opentable(int s, int j) const { return open_[open_index(s, j)]; }

std::int16_t& SchedulingTables::slottable(int s, int j, int k) {
  return slots_[slot_index(s, j, k)];
}
std::int16_t SchedulingTables::slottable(int s, int j, int k) const {
  return slots_[slot_index(s, j, k)];
}

std::int16_t& SchedulingTables::assignedjob(int e) { return job_[record_index(e, "assignedjob")]; }
std::int16_t SchedulingTables::assignedjob(int e) const {
  return job_[record_index(e, "assignedjob")];
}
std::int16_t& SchedulingTables::assignedshift(int e) {
  return shift_[record_index(e, "assignedshift")];
}
std::int16_t SchedulingTables::assignedshift(int e) const {
  return shift_[record_index(e, "assignedshift")];
}

// Only the entries are reset; totalopen, filledcount and maxslots keep their values.
void SchedulingTables::clear_opentable() { open_.fill(0); }
void SchedulingTables::clear_slottable() { slots_.fill(0); }

}  // namespace crew
