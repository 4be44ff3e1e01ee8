#include "transfer/csv_io.h"

#include <csv.h>

#include <string>

namespace crew::transfer {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Collector {
  std::vector<CsvRow> rows;
  CsvRow row;
  // The last row ended with a carriage return and nothing has come since:
  // a line feed now is the second half of that line end, not a line of its own.
  bool after_cr = false;
};

constexpr char kGuard = '\'';

// True when a spreadsheet would read the field as a formula (or when it begins
// with the guard itself, which would be taken off on the way back).
bool needs_guard(std::string_view field) {
  if (field.empty()) return false;
  switch (field.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case kGuard:
      return true;
    default:
      return false;
  }
}

void on_field(void* data, std::size_t length, void* sink) {
  auto* c = static_cast<Collector*>(sink);
  std::string_view field = data == nullptr
                               ? std::string_view()
                               : std::string_view(static_cast<const char*>(data), length);
  if (!field.empty() && field.front() == kGuard) field.remove_prefix(1);
  c->row.emplace_back(field);
  c->after_cr = false;
}

// Called at the end of every row and, since every line end is reported, for
// each line end outside a row as an empty row.
void on_row_end(int terminator, void* sink) {
  auto* c = static_cast<Collector*>(sink);
  const bool second_half = c->after_cr && terminator == '\n' && c->row.empty();
  c->after_cr = terminator == '\r';
  if (second_half) return;
  c->rows.push_back(std::move(c->row));
  c->row.clear();
}

// RFC 4180 keeps every blank of a field; the parser would trim them otherwise.
int no_blanks(unsigned char) { return 0; }

}  // namespace

CsvParse parse_csv(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  csv_parser parser{};
  CsvParse result;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL | CSV_REPALL_NL) != 0) {
    result.error = "out of memory";
    return result;
  }
  csv_set_space_func(&parser, no_blanks);
  Collector c;
  const std::size_t done = csv_parse(&parser, text.data(), text.size(), on_field, on_row_end, &c);
  bool ok = done == text.size();
  if (ok) ok = csv_fini(&parser, on_field, on_row_end, &c) == 0;
  if (!ok) {
    const int code = csv_error(&parser);
    const std::string row = "row " + std::to_string(c.rows.size() + 1) + ": ";
    result.error = code == CSV_EPARSE
                       ? row +
                             "a double quote stands where the row's quoting does not allow it, "
                             "or a quoted field has no closing quote"
                       : row + csv_strerror(code);
  }
  csv_free(&parser);
  result.rows = std::move(c.rows);
  return result;
}

std::string write_csv(const std::vector<CsvRow>& rows) {
  std::string out;
  for (const CsvRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      const std::string field = needs_guard(row[i]) ? kGuard + row[i] : row[i];
      // The quoted form is at most two bytes per byte plus the two quotes.
      std::string quoted(field.size() * 2 + 2, '\0');
      const std::size_t n = csv_write(quoted.data(), quoted.size(), field.data(), field.size());
      quoted.resize(n);
      out += quoted;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace crew::transfer
