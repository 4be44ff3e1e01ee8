#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace crew {

// The kinds of key `indexsort` sorts.
enum IndexSortMode : int {
  kTextShorter = 1,  // texts compared over the shorter length; empty is smallest
  kTextFull = 2,     // texts compared in full; a shorter prefix is smaller
  kInt16Keys = 3,    // 16-bit signed integers
  kSingleKeys = 4,   // single-precision reals
  kDoubleKeys = 5,   // double-precision reals
};

// `indexsort`: sorts positions 1 to `count` of `keys` in place by Shell's
// method (the gap halved each pass, each pass a compare-and-exchange walk
// back by the gap), and permutes `order` exactly as the keys when its entry at
// position 1 is not 0; otherwise `order` is left alone. Element 0 of a span is
// position 1. `direction` below 1 sorts ascending, 1 or more descending.
// Equal keys are never exchanged (the method is not stable). Texts compare by
// unsigned character code, no case folded; they are swapped, never copied.
// Each overload sorts only for the modes of its key kind (1 and 2 for texts,
// 3, 4 and 5 for the numbers); any other mode, and a count below 2, changes
// nothing. A count beyond the key table, or beyond a carried order table,
// ends the program with "Subscript out of range". Uses no storage beyond the
// two tables.
void indexsort(int mode, int count, std::span<std::string> keys, std::span<std::int16_t> order,
               int direction);
// The same sort over texts held elsewhere: the views are swapped, the texts
// stay where they are.
void indexsort(int mode, int count, std::span<std::string_view> keys, std::span<std::int16_t> order,
               int direction);
void indexsort(int mode, int count, std::span<std::int16_t> keys, std::span<std::int16_t> order,
               int direction);
void indexsort(int mode, int count, std::span<float> keys, std::span<std::int16_t> order,
               int direction);
void indexsort(int mode, int count, std::span<double> keys, std::span<std::int16_t> order,
               int direction);

// The text comparisons of modes 1 and 2: negative, 0 or positive as a is
// smaller than, equal to or greater than b.
int compare_text_shorter(const std::string& a, const std::string& b);
int compare_text_full(const std::string& a, const std::string& b);

}  // namespace crew
