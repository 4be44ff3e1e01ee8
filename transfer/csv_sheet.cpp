/*
 * Turns raw CSV rows into a table that is read by data row and expected column, and gathers faults
 * instead of stopping at the first. The constructor matches the header to the columns and builds
 * `data_`, the list of row indices through which the cell readers and `where` find their rows.
 * Sorting by number rearranges only that list, so messages still give the rows' numbers in the
 * CSV. Because faults are stored by position in the list, sorting has to come before any fault is
 * noted.
 */
#include "transfer/csv_sheet.h"

#include <cctype>
#include <utility>

#include "data/item_writer.h"
#include "platform/utf8_text.h"

namespace crew::transfer {

namespace {

// The form in which column names are compared: " Seniority " and "SENIORITY" both give
// "seniority". The cast to unsigned char is needed because tolower is undefined for negative
// values, which bytes of UTF-8 text can be.
std::string folded(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  std::string out(s.substr(b, e - b));
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// `cell` returns a reference, so an absent field needs a string that outlives the call.
const std::string kEmpty;

// True when every field of the row is empty (or it has none).
bool is_empty(const CsvRow& row) {
  for (const std::string& field : row) {
    if (!field.empty()) return false;
  }
  return true;
}

}  // namespace

// `rows` and `problems` are held by reference and must outlive the sheet. `position_` can take its
// size from `columns_` because the class declares `columns_` before it.
CsvSheet::CsvSheet(std::string csv_name, const std::vector<CsvRow>& rows,
                   std::vector<Column> columns, Problems& problems)
    : csv_name_(std::move(csv_name)),
      rows_(rows),
      columns_(std::move(columns)),
      position_(columns_.size()),
      problems_(problems) {
  while (header_ < rows_.size() && is_empty(rows_[header_])) ++header_;
  if (header_ == rows_.size()) {
    problems_.push_back({csv_name_, "", "the file is empty: its first row must name the columns"});
    usable_ = false;
    return;
  }
  const CsvRow& header = rows_[header_];
  const auto header_row = static_cast<std::int64_t>(header_) + 1;
  for (std::size_t i = 0; i < header.size(); ++i) {
    bool known = false;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (folded(header[i]) != folded(columns_[c].name)) continue;
      known = true;
      // The first of two equal headings keeps the column; the second is only reported.
      if (position_[c]) {
        problems_.push_back({csv_name_, Place::row(header_row, static_cast<int>(i) + 1),
                             "the column \"" + header[i] + "\" stands twice"});
        usable_ = false;
      } else {
        position_[c] = i;
      }
    }
    // An empty heading matches no named column either, so a stray comma at the end of the header
    // row makes the sheet unusable.
    if (!known) {
      std::string expected;
      for (const Column& col : columns_)
        expected += (expected.empty() ? "\"" : ", \"") + col.name + "\"";
      problems_.push_back(
          {csv_name_, Place::row(header_row, static_cast<int>(i) + 1),
           "unknown column \"" + header[i] + "\" (the columns are " + expected + ")"});
      usable_ = false;
    }
  }
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].required && !position_[c]) {
      problems_.push_back({csv_name_, Place::row(header_row),
                           "the column \"" + columns_[c].name + "\" is missing"});
      usable_ = false;
    }
  }
  for (std::size_t i = header_ + 1; i < rows_.size(); ++i) {
    if (is_empty(rows_[i])) continue;
    // With the header in row 1 and row 3 empty, rows 2 and 4 give `data_` = {1, 3}. The index goes
    // in before the length check because `row_fault` looks the row up there.
    data_.push_back(i);
    // A longer row is a fault of that row alone and leaves the sheet usable. A shorter one is no
    // fault here: its missing cells read as empty.
    if (rows_[i].size() > header.size()) {
      row_fault(data_.size() - 1, std::to_string(rows_[i].size()) +
                                      " fields, but the header names " +
                                      std::to_string(header.size()) + " columns");
    }
  }
}

const std::string& CsvSheet::cell(std::size_t r, std::size_t c) const {
  if (!position_[c] || r >= data_.size()) return kEmpty;
  const CsvRow& row = rows_[data_[r]];
  return *position_[c] < row.size() ? row[*position_[c]] : kEmpty;
}

std::optional<std::string> CsvSheet::text(std::size_t r, std::size_t c) {
  Cp437Text t = utf8_to_cp437(cell(r, c));
  if (t.fault) {
    fault(r, c, *t.fault);
    return std::nullopt;
  }
  return std::move(t.bytes);
}

std::optional<std::string> CsvSheet::item(std::size_t r, std::size_t c) {
  std::optional<std::string> t = text(r, c);
  if (!t) return t;
  if (std::optional<std::string> why = item_text_fault(*t)) {
    fault(r, c, *why);
    return std::nullopt;
  }
  return t;
}

void CsvSheet::in_number_order(std::size_t c) {
  // Faults noted already name rows by their places as they are.
  if (!has(c) || !faulty_rows_.empty() || !faulty_cells_.empty()) return;
  // `rows_.size()` is no valid row index, so it marks a number that no row has taken yet.
  std::vector<std::size_t> by_number(data_.size(), rows_.size());
  for (std::size_t r = 0; r < data_.size(); ++r) {
    const std::string& s = cell(r, c);
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    if (e - b == 0 || e - b > 4) return;
    std::size_t n = 0;
    for (std::size_t i = b; i < e; ++i) {
      if (s[i] < '0' || s[i] > '9') return;
      n = n * 10 + static_cast<std::size_t>(s[i] - '0');
    }
    // As many rows as numbers, each in range and none taken twice, means that every slot is filled
    // when the loop ends. Any return before that leaves `data_` untouched.
    if (n < 1 || n > data_.size() || by_number[n - 1] != rows_.size()) return;
    by_number[n - 1] = data_[r];
  }
  // Rows at indices 1, 2, 3 numbered 3, 1, 2 become {2, 3, 1}, so data row 0 is now the one
  // numbered 1.
  data_ = std::move(by_number);
}

bool CsvSheet::numbered_in_order(std::size_t r, std::size_t c, const std::string& what) {
  if (!has(c)) return true;
  const long expected = static_cast<long>(r) + 1;
  const std::string& s = cell(r, c);
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  // Compared as text, so "01" is refused here although `in_number_order` reads it as 1.
  if (s.substr(b, e - b) == std::to_string(expected)) return true;
  fault(r, c,
        "\"" + s + "\" where " + what + " " + std::to_string(expected) + " belongs: the " + what +
            "s are numbered 1, 2, 3 ... in the order of the rows");
  return false;
}

std::optional<long> CsvSheet::whole(std::size_t r, std::size_t c, long least, long most) {
  const std::string& s = cell(r, c);
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  std::string_view digits(s.data() + b, e - b);
  bool negative = false;
  // One sign is allowed directly before the digits: " -12 " gives -12, while "- 12" is refused
  // because of the blank after the sign.
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  bool ok = !digits.empty() && digits.size() <= 9;
  long value = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') ok = false;
    value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  if (!ok || value < least || value > most) {
    fault(r, c,
          "\"" + s + "\" is not a whole number from " + std::to_string(least) + " to " +
              std::to_string(most));
    return std::nullopt;
  }
  return value;
}

bool CsvSheet::within(std::size_t most, std::string what) {
  if (data_.size() <= most) return true;
  // Data rows count from 0, so `most` is itself the index of the first row too many: with a limit
  // of 10, that is the eleventh data row.
  row_fault(most, std::move(what));
  usable_ = false;
  return false;
}

// Leaves `usable_` as it is, so a caller can go on reading cells and collect further faults.
void CsvSheet::fault(std::size_t r, std::size_t c, std::string what) {
  faulty_cells_.insert({r, c});
  problems_.push_back({csv_name_, where(r, c), std::move(what)});
}

void CsvSheet::row_fault(std::size_t r, std::string what) {
  faulty_rows_.insert(r);
  problems_.push_back({csv_name_, where(r, std::nullopt), std::move(what)});
}

bool CsvSheet::faulty(std::size_t r, std::size_t c) const {
  // A fault of the whole row counts against each of its cells.
  return faulty_rows_.contains(r) || faulty_cells_.contains({r, c});
}

Place CsvSheet::where(std::size_t r, std::optional<std::size_t> c) const {
  // A row beyond the data rows (none is asked for) would follow the last row.
  const std::size_t row = r < data_.size() ? data_[r] + 1 : rows_.size() + 1;
  if (!c) return Place::row(static_cast<std::int64_t>(row));
  // A column that the header lacks has no position, so 0 is passed for it, while its name is still
  // given.
  const int column = position_[*c] ? static_cast<int>(*position_[*c]) + 1 : 0;
  return Place::row(static_cast<std::int64_t>(row), column, columns_[*c].name);
}

}  // namespace crew::transfer
