#pragma once

#include <array>
#include <cstdint>

namespace crew {

// The tables of a scheduling run: how many positions of each job are still
// open on each shift, who holds each position, and what each employee was
// given. Every access is checked: a subscript outside a table ends the program
// with "Subscript out of range", naming the table and the subscripts.
class SchedulingTables {
 public:
  static constexpr int kMaxShift = 4;      // shift codes 0 (None) to 4 (Relief)
  static constexpr int kMaxJob = 100;      // job numbers 0 to 100
  static constexpr int kMaxSlots = 20;     // slots 1 to 20 of one job on one shift
  static constexpr int kMaxRecords = 500;  // employee records 1 to 500

  static bool has_shift(int s) { return s >= 0 && s <= kMaxShift; }
  static bool has_job(int j) { return j >= 0 && j <= kMaxJob; }
  static bool has_slot(int k) { return k >= 1 && k <= kMaxSlots; }
  static bool has_record(int e) { return e >= 1 && e <= kMaxRecords; }

  // `opentable`(s, j): positions of job j (0..100) on shift s (0..4) still open.
  std::int16_t& opentable(int s, int j);
  std::int16_t opentable(int s, int j) const;

  // `slottable`(s, j, k): the record number holding slot k (1..20) of job j on
  // shift s, or 0 for an empty slot.
  std::int16_t& slottable(int s, int j, int k);
  std::int16_t slottable(int s, int j, int k) const;

  // `assignedjob`(e) and `assignedshift`(e) for record e (1..500): the job and
  // shift given in the latest run; job 0 means none, and the shift means
  // something only where the job is not 0.
  std::int16_t& assignedjob(int e);
  std::int16_t assignedjob(int e) const;
  std::int16_t& assignedshift(int e);
  std::int16_t assignedshift(int e) const;

  // Every entry of `opentable` to 0.
  void clear_opentable();
  // Every slot of `slottable`, all shifts and jobs, to 0 (empty).
  void clear_slottable();

  std::int16_t totalopen = 0;    // positions of the whole work force, shifts 0..4
  std::int16_t filledcount = 0;  // positions filled so far in the run
  std::int16_t maxslots = 0;     // the largest `opentable` entry after counting

 private:
  static std::size_t open_index(int s, int j);
  static std::size_t slot_index(int s, int j, int k);
  static std::size_t record_index(int e, const char* table);

  std::array<std::int16_t, (kMaxShift + 1) * (kMaxJob + 1)> open_{};
  std::array<std::int16_t, (kMaxShift + 1) * (kMaxJob + 1) * kMaxSlots> slots_{};
  std::array<std::int16_t, kMaxRecords> job_{};
  std::array<std::int16_t, kMaxRecords> shift_{};
};

}  // namespace crew
