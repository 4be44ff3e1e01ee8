/*
 * Compares two screens cell by cell and gathers neighbouring cells that differ into runs, each of
 * which ends at the latest with its row.
 */
#include "platform/terminal/screen_diff.h"

namespace crew {

std::vector<CellSpan> changed_spans(const Screen& before, const Screen& after) {
  std::vector<CellSpan> spans;
  for (int r = 1; r <= kScreenRows; ++r) {
    int c = 1;
    while (c <= kScreenColumns) {
      if (before.cell(r, c) == after.cell(r, c)) {
        ++c;
        continue;
      }
      int first = c;
      while (c <= kScreenColumns && !(before.cell(r, c) == after.cell(r, c))) ++c;
      // c already stands one past the run: cells 19 and 20 changed leave c at 21.
      spans.push_back(CellSpan{r, first, c - 1});
    }
  }
  return spans;
}

std::vector<CellSpan> whole_screen() {
  std::vector<CellSpan> spans;
  for (int r = 1; r <= kScreenRows; ++r) spans.push_back(CellSpan{r, 1, kScreenColumns});
  return spans;
}

}  // namespace crew
