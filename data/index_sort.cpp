/*
 * Sorts a key table in place and carries an order table along with it. Each indexsort overload
 * checks that the mode suits its key type, picks a three-way comparison and hands both to
 * shell_sort, which does the bounds checks and the exchanges. Views of one short width take a
 * detour through packed integers, but walk the same steps and so end in the same order. The tables
 * belong to the caller.
 */
#include "data/index_sort.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/fatal_stop.h"

namespace crew {

namespace {

// For A B A A, gap 2 exchanges positions 2 and 4, and gap 1 finds nothing to move; an order of 1 2
// 3 4 becomes 1 4 3 2.
template <typename Key, typename Compare>
void shell_sort(int count, std::span<Key> keys, std::span<std::int16_t> order, int direction,
                Compare compare) {
  if (count < 2) return;
  const auto n = static_cast<std::size_t>(count);
  if (n > keys.size()) {
    fatal_stop("Subscript out of range", "", "indexsort key " + std::to_string(count));
  }
  // Decided once, before the first exchange, because entry 1 may itself move during the sort. Both
  // size checks also come first, so a stop leaves the tables as they were.
  const bool carried = !order.empty() && order[0] != 0;
  if (carried && n > order.size()) {
    fatal_stop("Subscript out of range", "", "indexsort order " + std::to_string(count));
  }
  const bool descending = direction >= 1;
  // Positions are 1-based as in the tables: position p is element p - 1.
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int i = gap + 1; i <= count; ++i) {
      for (int j = i - gap; j >= 1; j -= gap) {
        auto& a = keys[static_cast<std::size_t>(j - 1)];
        auto& b = keys[static_cast<std::size_t>(j + gap - 1)];
        const int c = compare(a, b);
        const bool out_of_order = descending ? c < 0 : c > 0;
        // The positions further back by this gap are already in order among themselves, so the
        // walk can end here. Equal keys end it too.
        if (!out_of_order) break;
        std::swap(a, b);
        if (carried) {
          std::swap(order[static_cast<std::size_t>(j - 1)],
                    order[static_cast<std::size_t>(j + gap - 1)]);
        }
      }
    }
  }
}

template <typename Number>
int compare_numbers(Number a, Number b) {
  // Compares instead of subtracting, since the difference of two unsigned sizes or packed values
  // would wrap.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// By unsigned character code, as memcmp compares.
int compare_bytes(std::string_view a, std::string_view b, std::size_t length) {
  // An empty view may hold a null pointer, which memcmp must not be given even for length 0.
  const int c = length == 0 ? 0 : std::memcmp(a.data(), b.data(), length);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Equality here does not carry over: "A" equals both "AB" and "AC", yet "AB" is smaller than "AC".
// The result therefore depends on the exact steps of shell_sort, and another sorting method could
// give another order.
int shorter(std::string_view a, std::string_view b) {
  // Without this case the common length would be 0 and an empty text would equal every other.
  if (a.empty() || b.empty()) return compare_numbers(a.empty() ? 0 : 1, b.empty() ? 0 : 1);
  return compare_bytes(a, b, std::min(a.size(), b.size()));
}

int full(std::string_view a, std::string_view b) {
  if (int c = compare_bytes(a, b, std::min(a.size(), b.size()))) return c;
  return compare_numbers(a.size(), b.size());
}

template <typename Text>
void sort_texts(int mode, int count, std::span<Text> keys, std::span<std::int16_t> order,
                int direction) {
  // The comparisons as lambdas, so that each sort has its own inlined.
  auto by_shorter = [](std::string_view a, std::string_view b) { return shorter(a, b); };
  auto by_full = [](std::string_view a, std::string_view b) { return full(a, b); };
  if (mode == kTextShorter) shell_sort(count, keys, order, direction, by_shorter);
  if (mode == kTextFull) shell_sort(count, keys, order, direction, by_full);
}

}  // namespace

int compare_text_shorter(const std::string& a, const std::string& b) { return shorter(a, b); }

int compare_text_full(const std::string& a, const std::string& b) { return full(a, b); }

void indexsort(int mode, int count, std::span<std::string> keys, std::span<std::int16_t> order,
               int direction) {
  sort_texts(mode, count, keys, order, direction);
}

void indexsort(int mode, int count, std::span<std::string_view> keys, std::span<std::int16_t> order,
               int direction) {
  // Keys all of one width of one to eight bytes (a field of the employee
  // records) compare, in both modes, as the big-endian numbers of their bytes
  // do: the sort then walks those numbers, made once, taking the same steps,
  // and the views follow.
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  // A count beyond the keys gives width 0, so that the general path below raises the stop.
  const std::size_t width = n > 0 && n <= keys.size() ? keys[0].size() : 0;
  bool packed = (mode == kTextShorter || mode == kTextFull) && width >= 1 && width <= 8;
  for (std::size_t i = 0; packed && i < n; ++i) packed = keys[i].size() == width;
  if (!packed) {
    sort_texts(mode, count, keys, order, direction);
    return;
  }
  struct Packed {
    std::uint64_t value;
    std::uint32_t at;
  };
  std::vector<Packed> numbers(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t v = 0;
    // " 2" becomes 32 * 256 + 50 = 8242, below "10" at 12592. The unsigned char keeps codes above
    // 127 from turning negative.
    for (unsigned char ch : keys[i]) v = v << 8 | ch;
    numbers[i] = Packed{v, static_cast<std::uint32_t>(i)};
  }
  shell_sort(count, std::span<Packed>(numbers), order, direction,
             [](const Packed& a, const Packed& b) { return compare_numbers(a.value, b.value); });
  // The views are copied first because the loop overwrites entries that later positions still
  // need.
  const std::vector<std::string_view> before(keys.begin(),
                                             keys.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < n; ++i) keys[i] = before[numbers[i].at];
}

void indexsort(int mode, int count, std::span<std::int16_t> keys, std::span<std::int16_t> order,
               int direction) {
  if (mode == kInt16Keys) {
    shell_sort(count, keys, order, direction, compare_numbers<std::int16_t>);
  }
}

void indexsort(int mode, int count, std::span<float> keys, std::span<std::int16_t> order,
               int direction) {
  if (mode == kSingleKeys) shell_sort(count, keys, order, direction, compare_numbers<float>);
}

void indexsort(int mode, int count, std::span<double> keys, std::span<std::int16_t> order,
               int direction) {
  if (mode == kDoubleKeys) shell_sort(count, keys, order, direction, compare_numbers<double>);
}

}  // namespace crew
