/*
 * Checks a Screen against text that a test writes down, and reads pieces of it back as strings.
 * For a block, screen_is cuts the text into lines, parse_block_row splits each line into
 * characters and their marks, and marked_row writes the real row in the same notation for the
 * failure message. Screen rows and columns count from 1 and string positions from 0, so each step
 * between the two adds or takes off one. rows_are stops at the first row that differs, while
 * screen_is gathers them all before it reports.
 */
#include "tests/support/screen_match.h"

namespace crew {

namespace {

std::string rstrip(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace

std::string screen_text(const Screen& s, int row, int column, int length) {
  // Column 1 is position 0. A column more than one past the end of the row's text makes substr
  // throw std::out_of_range.
  std::string t = s.row_text(row).substr(static_cast<std::size_t>(column - 1));
  if (length >= 0 && static_cast<std::size_t>(length) < t.size())
    t.resize(static_cast<std::size_t>(length));
  return t;
}

std::string attr_map(const Screen& s, int row, const std::map<std::uint8_t, char>& legend,
                     int column, int length, bool blanks_count) {
  std::string out;
  // The last column is inclusive: column 5 with length 3 ends at 5 + 3 - 1 = 7. A length that runs
  // over the right edge is cut there.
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

namespace {

// One row of a block: its text, and the legend letter of each character
// (' ' where the row marks none).
struct BlockRow {
  std::string text;
  std::string marks;
};

// Text and marks grow by the same number of characters on each path, so one index serves both. In
// "{h:E}mployee" the run is "E", giving the text "Employee" and the marks "h" followed by seven
// blanks. A brace without a colon two places on, or without a closing brace, is ordinary text. A
// run ends at the first closing brace, so it cannot hold one.
BlockRow parse_block_row(std::string_view line) {
  BlockRow row;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '{' && i + 2 < line.size() && line[i + 2] == ':') {
      const std::size_t end = line.find('}', i + 3);
      if (end != std::string_view::npos) {
        const std::string_view run = line.substr(i + 3, end - i - 3);
        row.text += run;
        row.marks += std::string(run.size(), line[i + 1]);
        // The loop's own increment then steps over the closing brace.
        i = end;
        continue;
      }
    }
    row.text += line[i];
    row.marks += ' ';
  }
  return row;
}

// A screen row written as a block row: runs of the attributes that the
// legend names marked "{x:...}", others shown as "{?:...}".
std::string marked_row(const Screen& s, int row, const std::map<char, std::uint8_t>& legend) {
  const std::string text = rstrip(s.row_text(row));
  std::string out;
  char open = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Cell& cell = s.cell(row, static_cast<int>(i) + 1);
    char mark = 0;
    // A blank gets no mark and so closes an open run: "Job list" wholly in h comes out as "{h:Job}
    // {h:list}".
    if (cell.ch != ' ' && !legend.empty()) {
      mark = '?';
      for (const auto& [letter, attr] : legend) {
        // When letters share an attribute the last in map order wins, so a letter is preferred to
        // '.', which sorts before it.
        if (attr == cell.attr) mark = letter;
      }
      if (mark == '.') mark = 0;
    }
    if (mark != open) {
      if (open != 0) out += '}';
      if (mark != 0) out += std::string("{") + mark + ":";
      open = mark;
    }
    out += text[i];
  }
  if (open != 0) out += '}';
  return out;
}

}  // namespace

::testing::AssertionResult screen_is(const Screen& s, int first_row, std::string_view block,
                                     const std::map<char, std::uint8_t>& legend) {
  // Only one newline goes; a second one stands for an empty first row. A newline at the very end
  // adds no row, because the loop stops once nothing is left.
  if (!block.empty() && block.front() == '\n') block.remove_prefix(1);
  std::vector<std::string_view> lines;
  while (!block.empty()) {
    const std::size_t end = block.find('\n');
    lines.push_back(block.substr(0, end));
    block = end == std::string_view::npos ? std::string_view() : block.substr(end + 1);
  }
  const auto default_attr = legend.find('.');
  std::string failures;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = first_row + static_cast<int>(i);
    const BlockRow want = parse_block_row(lines[i]);
    bool same = rstrip(s.row_text(row)) == rstrip(want.text);
    for (std::size_t c = 0; same && c < want.text.size(); ++c) {
      // A blank's attribute is not compared, even inside a marked run. This also keeps padding at
      // the end of an expected line from asking for cells past the row.
      if (want.text[c] == ' ') continue;
      const std::uint8_t attr = s.cell(row, static_cast<int>(c) + 1).attr;
      if (want.marks[c] != ' ') {
        auto it = legend.find(want.marks[c]);
        same = it != legend.end() && it->second == attr;
      } else if (default_attr != legend.end()) {
        same = default_attr->second == attr;
      }
    }
    if (!same) {
      failures += "row " + std::to_string(row) + "\n  expected: |" + std::string(lines[i]) +
                  "|\n  actual:   |" + marked_row(s, row, legend) + "|\n";
    }
  }
  if (failures.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << failures << s.dump();
}

// The low four bits hold the foreground, the next three the background, and the top bit blink.
// attr_of(14, 1) is 0x1E; attr_of(30) is 14 with the top bit set, 0x8E.
std::uint8_t attr_of(int fg, int bg) {
  int a = (fg & 0x0F) | ((bg & 0x07) << 4);
  if (fg >= 16) a |= 0x80;
  return static_cast<std::uint8_t>(a);
}

}  // namespace crew
