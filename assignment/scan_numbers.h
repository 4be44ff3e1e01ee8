#pragma once

// The job and shift numbers that a run shows while it scans, kept as the run
// takes each up, without a call: of each kind, the last number of each count
// of digits and when it came. A number written over a longer one leaves the
// longer one's end in view, so these are all a reader needs to redraw what
// showing every number in turn would leave.

#include <array>
#include <cstddef>
#include <cstdint>

namespace crew {

class ScanNumbers {
 public:
  enum Kind { kJob, kShift, kKinds };
  static constexpr std::size_t kMostDigits = 10;  // of an int
  struct Last {
    std::uint32_t order = 0;  // 0: none since the last clear()
    int value = 0;
  };

  // The number of decimal digits of n, without its sign: 1 to kMostDigits.
  static std::size_t digits(int n) {
    if (n >= 0 && n < 10) return 1;
    if (n >= 10 && n < 100) return 2;
    long long v = n < 0 ? -static_cast<long long>(n) : n;
    std::size_t d = 1;
    while (v >= 10) {
      v /= 10;
      ++d;
    }
    return d;
  }

  // N of `kind` is shown now.
  void show(Kind kind, int n) {
    Last& l = last_[kind][digits(n)];
    l.order = ++order_;
    l.value = n;
  }

  // A place in the same order for something else shown beside the numbers.
  std::uint32_t next_order() { return ++order_; }
  // Whether anything was shown or ordered since the last clear().
  bool any() const { return order_ != 0; }

  // The last number of `kind` with `d` digits (1 to kMostDigits).
  const Last& last(Kind kind, std::size_t d) const { return last_[kind][d]; }

  void clear() {
    last_ = {};
    order_ = 0;
  }

 private:
  std::array<std::array<Last, kMostDigits + 1>, kKinds> last_{};
  std::uint32_t order_ = 0;
};

}  // namespace crew
