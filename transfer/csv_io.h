#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crew::transfer {

using CsvRow = std::vector<std::string>;

// A CSV text taken apart into rows of fields (RFC 4180: fields separated by
// commas, rows by line ends, a field in double quotes may hold commas, line
// ends and doubled quotes). Fields keep their blanks. Empty lines carry no row.
// A UTF-8 byte order mark at the start is passed over.
struct CsvParse {
  std::vector<CsvRow> rows;
  // What is wrong with the text ("row 4: a quoted field has no closing quote"),
  // when it could not be taken apart; `rows` then holds the rows before it.
  std::optional<std::string> error;
};

CsvParse parse_csv(std::string_view text);

// The CSV text of `rows`: every field in double quotes, rows ended by CR LF.
std::string write_csv(const std::vector<CsvRow>& rows);

}  // namespace crew::transfer
