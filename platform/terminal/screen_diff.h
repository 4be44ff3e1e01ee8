#pragma once

#include <vector>

#include "platform/screen.h"

namespace crew {

// A run of neighbouring cells on one row, columns first to last (from 1).
struct CellSpan {
  int row = 0;
  int first = 0;
  int last = 0;
  bool operator==(const CellSpan&) const = default;
};

// The runs of cells in which `after` differs from `before`, row by row, left
// to right; empty when the screens are equal.
std::vector<CellSpan> changed_spans(const Screen& before, const Screen& after);

// Every cell of the screen, one run per row.
std::vector<CellSpan> whole_screen();

}  // namespace crew
