#include "tests/support/screen_match.h"

namespace crew {

std::string screen_text(const Screen& s, int row, int column, int length) {
  std::string t = s.row_text(row).substr(static_cast<std::size_t>(column - 1));
  if (length >= 0 && static_cast<std::size_t>(length) < t.size())
    t.resize(static_cast<std::size_t>(length));
  return t;
}

std::string attr_map(const Screen& s, int row, const std::map<std::uint8_t, char>& legend,
                     int column, int length, bool blanks_count) {
  std::string out;
  int end = length < 0 ? kScreenColumns : std::min(kScreenColumns, column + length - 1);
  for (int c = column; c <= end; ++c) {
    const Cell& cell = s.cell(row, c);
    if (cell.ch == ' ' && !blanks_count) {
      out.push_back('.');
      continue;
    }
    auto it = legend.find(cell.attr);
    out.push_back(it == legend.end() ? '?' : it->second);
  }
  return out;
}

static std::string rstrip(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

::testing::AssertionResult rows_are(const Screen& s, int first_row,
                                    const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    int row = first_row + static_cast<int>(i);
    std::string actual = rstrip(s.row_text(row));
    std::string want = rstrip(expected[i]);
    if (actual != want) {
      return ::testing::AssertionFailure()
             << "row " << row << "\n  expected: |" << want << "|\n  actual:   |" << actual << "|\n"
             << s.dump();
    }
  }
  return ::testing::AssertionSuccess();
}

std::uint8_t attr_of(int fg, int bg) {
  int a = (fg & 0x0F) | ((bg & 0x07) << 4);
  if (fg >= 16) a |= 0x80;
  return static_cast<std::uint8_t>(a);
}

}  // namespace crew
