#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/fatal_stop.h"

namespace crew {

// An order table of 16-bit entries at positions 1 to N: `emplorder` (record
// numbers, N = 500) and `joborder` (job numbers, N = 100).
template <int N>
class OrderTable {
 public:
  static constexpr int kPositions = N;

  // `name` appears in messages ("emplorder").
  explicit OrderTable(const char* name) : name_(name) {}

  // Position p (1..N). Any other p ends the program with "Subscript out of range".
  std::int16_t at(int p) const { return entries_[index(p)]; }
  void set(int p, std::int16_t value) { entries_[index(p)] = value; }

  // Positions 1 to n as a span (element 0 is position 1), for `indexsort`.
  // n outside 0..N ends the program with "Subscript out of range".
  std::span<std::int16_t> first(int n) {
    if (n < 0 || n > N) out_of_range(n);
    return std::span<std::int16_t>(entries_.data(), static_cast<std::size_t>(n));
  }
  std::span<const std::int16_t> first(int n) const {
    if (n < 0 || n > N) out_of_range(n);
    return std::span<const std::int16_t>(entries_.data(), static_cast<std::size_t>(n));
  }

 private:
  std::size_t index(int p) const {
    if (p < 1 || p > N) out_of_range(p);
    return static_cast<std::size_t>(p - 1);
  }
  [[noreturn]] void out_of_range(int p) const {
    fatal_stop("Subscript out of range", "", std::string(name_) + " position " + std::to_string(p));
  }

  const char* name_;
  std::array<std::int16_t, N> entries_{};
};

using EmplOrder = OrderTable<500>;
using JobOrder = OrderTable<100>;

}  // namespace crew
