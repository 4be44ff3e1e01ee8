#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "reading/problem.h"
#include "reading/workplace.h"
#include "transfer/csv_io.h"

namespace crew::transfer {

using reading::data_file_named;
using reading::DataFile;
using reading::file_name;
using reading::kDataFiles;
using reading::Problem;
using reading::Problems;
using reading::Workplace;

// The rows of a CSV file read as a table whose first row names the columns.
// Columns are found by their names, in any order, regardless of letter case
// and of blanks around them; each fault is noted with its row and column, the
// rows counted as a spreadsheet counts them (the header is row 1).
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

  // The number of rows after the header.
  std::size_t size() const { return rows_.empty() ? 0 : rows_.size() - 1; }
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
  // For a numbering column (job, task, field, item): true when the column is
  // absent or row r holds the number r + 1; else notes a problem.
  bool numbered_in_order(std::size_t r, std::size_t c, const std::string& what);
  // The field as a whole number from `least` to `most` (blanks around it
  // allowed); nullopt with a problem noted otherwise.
  std::optional<long> whole(std::size_t r, std::size_t c, long least, long most);

  // Notes a problem at data row r, column c.
  void fault(std::size_t r, std::size_t c, std::string what);
  // Notes a problem of data row r as a whole.
  void row_fault(std::size_t r, std::string what);

 private:
  std::string where(std::size_t r, std::optional<std::size_t> c) const;

  std::string csv_name_;
  const std::vector<CsvRow>& rows_;
  std::vector<Column> columns_;
  std::vector<std::optional<std::size_t>> position_;
  Problems& problems_;
};

}  // namespace crew::transfer
