#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crew::transfer {

using CsvRow = std::vector<std::string>;

// A CSV text taken apart into rows of fields (RFC 4180: fields separated by
// commas, rows by line ends, a field in double quotes may hold commas, line
// ends and doubled quotes). Fields keep their blanks. An empty line is a row
// without fields, so that row i of the result is row i + 1 as a spreadsheet
// numbers the rows (a line end inside quotes starts no row).
// A UTF-8 byte order mark at the start is passed over. A field that begins
// with an apostrophe loses it (write_csv's guard against formulas).
struct CsvParse {
  std::vector<CsvRow> rows;
  // What is wrong with the text ("row 4: a quoted field has no closing quote"),
  // when it could not be taken apart; `rows` then holds the rows before it.
  std::optional<std::string> error;
};

CsvParse parse_csv(std::string_view text);

// The CSV text of `rows`: every field in double quotes, rows ended by CR LF.
// A field that a spreadsheet would take for a formula (one that begins with
// "=", "+", "-", "@", a tab or a CR), or that begins with an apostrophe
// itself, is written with an apostrophe in front, which spreadsheets read as
// "this is text" and parse_csv takes off again.
std::string write_csv(const std::vector<CsvRow>& rows);

}  // namespace crew::transfer
