/*
 * Sorts keys of four types in place with one shared Shell sort, optionally carrying a parallel
 * table of 16-bit numbers through the same swaps. The public overloads test that the mode belongs
 * to their key type and hand shell_sort a matching comparison. Table sizes are checked before the
 * first swap, so an error stop finds both tables unchanged.
 */
#include "data/index_sort.h"

#include <algorithm>
#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

namespace {

template <typename Key, typename Compare>
void shell_sort(int count, std::span<Key> keys, std::span<std::int16_t> order, int direction,
                Compare compare) {
  if (count < 2) return;
  // The count is at least 2 here, so a negative one cannot turn into a huge unsigned size.
  const auto n = static_cast<std::size_t>(count);
  if (n > keys.size()) {
    fatal_stop("Subscript out of range", "", "indexsort key " + std::to_string(count));
  }
  // Decided once, before swaps can move another entry into position 1. The empty test must come
  // first, as order[0] does not exist in an empty span.
  const bool carried = !order.empty() && order[0] != 0;
  if (carried && n > order.size()) {
    fatal_stop("Subscript out of range", "", "indexsort order " + std::to_string(count));
  }
  const bool descending = direction >= 1;
  // Positions are 1-based as in the tables: position p is element p - 1.
  for (int gap = count / 2; gap > 0; gap /= 2) {
    // A count of 4 runs gaps 2 and 1. The pass with gap 1 compares neighbours and is an insertion
    // sort.
    for (int i = gap + 1; i <= count; ++i) {
      for (int j = i - gap; j >= 1; j -= gap) {
        auto& a = keys[static_cast<std::size_t>(j - 1)];
        auto& b = keys[static_cast<std::size_t>(j + gap - 1)];
        const int c = compare(a, b);
        const bool out_of_order = descending ? c < 0 : c > 0;
        // Equal keys give c == 0, which ends the walk back in both directions.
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
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The length must not exceed either text; both callers pass the shorter size.
int compare_bytes(const std::string& a, const std::string& b, std::size_t length) {
  for (std::size_t k = 0; k < length; ++k) {
    const auto x = static_cast<unsigned char>(a[k]);
    const auto y = static_cast<unsigned char>(b[k]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

int compare_text_shorter(const std::string& a, const std::string& b) {
  // Without this line an empty text would be compared over no characters and equal everything.
  if (a.empty() || b.empty()) return compare_numbers(a.empty() ? 0 : 1, b.empty() ? 0 : 1);
  return compare_bytes(a, b, std::min(a.size(), b.size()));
}

int compare_text_full(const std::string& a, const std::string& b) {
  // SMITH and SMITHSON agree over 5 characters, so the sizes 5 and 8 decide and SMITH is smaller.
  if (int c = compare_bytes(a, b, std::min(a.size(), b.size()))) return c;
  return compare_numbers(a.size(), b.size());
}

void indexsort(int mode, int count, std::span<std::string> keys, std::span<std::int16_t> order,
               int direction) {
  if (mode == kTextShorter) shell_sort(count, keys, order, direction, compare_text_shorter);
  if (mode == kTextFull) shell_sort(count, keys, order, direction, compare_text_full);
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
