#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reading/problem.h"
#include "reading/workplace.h"
#include "transfer/csv_io.h"

namespace crew::transfer {

using reading::Problem;
using reading::Problems;
using reading::Workplace;

// The rows of a CSV file read as a table whose first row names the columns.
// Columns are found by their names, in any order, regardless of letter case
// and of blanks around them; each fault is noted with its row and column, the
// rows counted as a spreadsheet counts them (the header is row 1), the column
// by its place and its name ("row 5, column 3 (Seniority)"). A row that is
// empty in every column (a spreadsheet's ",,,,,,," or an empty line) is passed
// over: it is no data row, but the rows after it keep their numbers. Empty
// rows before the header are passed over too.
class CsvSheet {
 public:
  struct Column {
    std::string name;
    bool required = true;
  };

  // Notes into `problems` a missing required column, an unknown or doubled
  // column and a row with more fields than the header.
  CsvSheet(std::string csv_name, const std::vector<CsvRow>& rows, std::vector<Column> columns,
           Problems& problems);

  // False when the header has a fault (or there is none): then the cells do
  // not say what the columns hold, and no file should be made of them.
  bool usable() const { return usable_; }

  // The number of data rows (the rows after the header that are not empty).
  std::size_t size() const { return data_.size(); }
  // True when column c (an index into the columns given) is in the file.
  bool has(std::size_t c) const { return position_[c].has_value(); }
  // The field of data row r (0-based) in column c; empty when absent.
  const std::string& cell(std::size_t r, std::size_t c) const;

  // The field as code-page-437 text; nullopt (with a problem noted) when it
  // is not UTF-8 or holds a character the code page does not have.
  std::optional<std::string> text(std::size_t r, std::size_t c);
  // The field as a text item of a text data file: `text`, and also refused
  // when the item could not be read back unchanged (item_text_fault).
  std::optional<std::string> item(std::size_t r, std::size_t c);
  // For a numbering column (job, task, field, item): takes the data rows in
  // the order of their numbers when they hold the numbers 1 to size() each
  // once, in another order (a spreadsheet's rows sorted by another column),
  // so that sorting the rows changes nothing; the rows keep their own
  // numbers in what is said of them. Rows numbered otherwise stay as they
  // are, for numbered_in_order to name.
  void in_number_order(std::size_t c);
  // For a numbering column (job, task, field, item): true when the column is
  // absent or data row r holds the number r + 1; else notes a problem.
  bool numbered_in_order(std::size_t r, std::size_t c, const std::string& what);
  // The field as a whole number from `least` to `most` (blanks around it
  // allowed); nullopt with a problem noted otherwise.
  std::optional<long> whole(std::size_t r, std::size_t c, long least, long most);

  // True when there are at most `most` data rows; otherwise notes `what` at
  // the first row too many, and the sheet is no longer usable.
  bool within(std::size_t most, std::string what);

  // Notes a problem at data row r, column c.
  void fault(std::size_t r, std::size_t c, std::string what);
  // Notes a problem of data row r as a whole.
  void row_fault(std::size_t r, std::string what);

  // Where data row r, column c is ("row 5, column 3 (Seniority)"); without
  // c the row alone.
  Place where(std::size_t r, std::optional<std::size_t> c) const;
  // True when a problem was noted at data row r in column c, or for the row
  // as a whole.
  bool faulty(std::size_t r, std::size_t c) const;

 private:
  std::string csv_name_;
  const std::vector<CsvRow>& rows_;
  std::vector<Column> columns_;
  std::vector<std::optional<std::size_t>> position_;
  std::size_t header_ = 0;         // the header's index in rows_
  std::vector<std::size_t> data_;  // the data rows' indices in rows_
  std::set<std::pair<std::size_t, std::size_t>> faulty_cells_;
  std::set<std::size_t> faulty_rows_;
  bool usable_ = true;
  Problems& problems_;
};

}  // namespace crew::transfer
