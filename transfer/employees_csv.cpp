// EMPLFILE.INF as CSV: one row per record, the columns named after fields 1
// to 8 of EMPLOYEE.INF.
#include <cctype>
#include <set>

#include "checks/places.h"
#include "data/employee_file.h"
#include "data/numeric.h"
#include "platform/utf8_text.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_sheet.h"

namespace crew::transfer {

namespace {

constexpr int kJobChoices = 8;

// Fields 1, 6 and 8 are padded on the right, the others on the left.
bool left_justified(int k) { return k == 1 || k == 6 || k == 8; }

std::string without_padding(std::string_view value, int k) {
  if (left_justified(k)) {
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  } else {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  }
  return std::string(value);
}

// Job choices as job numbers: "5 19 0 8" for the characters of jobs 5 and 19,
// a blank, and job 8.
std::string job_numbers(std::string_view choices) {
  std::string out;
  for (char ch : without_padding(choices, kJobChoices)) {
    if (!out.empty()) out += ' ';
    out += std::to_string(job_choice_number(ch));
  }
  return out;
}

// The job choices of data row r, column c, as the characters of the jobs;
// nullopt with a problem noted when a token is not a job number that can be
// stored. The blanks at the end (0s) are only padding and are left out.
std::optional<std::string> job_choices(CsvSheet& sheet, std::size_t r, std::size_t c) {
  std::string value, token;
  bool ok = true;
  auto take = [&] {
    if (token.empty()) return;
    long j = 0;
    bool digits = token.size() <= 4;
    std::size_t i = token[0] == '-' ? 1 : 0;
    if (i == token.size()) digits = false;
    for (; i < token.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(token[i]))) digits = false;
    }
    if (digits) j = static_cast<long>(whole_value(token));
    if (!digits || j < -32 || j > 255 - 32) {
      sheet.fault(r, c, not_a_job_choice(token));
      ok = false;
    } else {
      value += job_choice_character(static_cast<int>(j));
    }
    token.clear();
  };
  for (char ch : sheet.cell(r, c)) {
    if (ch == ' ' || ch == ',' || ch == '\t') {
      take();
    } else {
      token += ch;
    }
  }
  take();
  if (!ok) return std::nullopt;
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

std::vector<std::string> column_names(const Workplace& w) {
  std::vector<std::string> names;
  for (int k = 1; k <= 8; ++k) names.push_back(cp437_to_utf8(w.fieldtable.field(k).name));
  return names;
}

// Why the records cannot be written with this EMPLOYEE.INF, if they cannot.
std::optional<std::string> layout_fault(const Workplace& w) {
  if (!w.fields) return "EMPLOYEE.INF cannot be read, and it gives the layout of the records";
  if (w.fields->size() < 8) {
    return "EMPLOYEE.INF defines " + std::to_string(w.fields->size()) +
           " fields, and a record holds 8";
  }
  std::set<std::string> seen;
  for (const std::string& name : column_names(w)) {
    std::string key;
    for (char ch : name) {
      if (ch != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (key.empty()) return "a field of EMPLOYEE.INF has no name, so no column can stand for it";
    if (!seen.insert(key).second) {
      return "two fields of EMPLOYEE.INF are named \"" + name + "\", so the columns are ambiguous";
    }
  }
  if (auto layout = RecordLayout::of(w.fieldtable, w.names.employees); !layout) {
    return "the fields of EMPLOYEE.INF do not fit a record: " + layout.fault().message();
  }
  return std::nullopt;
}

}  // namespace

std::vector<CsvRow> employees_rows(const Workplace& w) {
  std::vector<CsvRow> rows{column_names(w)};
  // The records are there only when the fields lay them out.
  const RecordLayout layout = *RecordLayout::of(w.fieldtable, w.names.employees);
  for (const std::string& record : *w.records) {
    CsvRow row;
    bool empty = true;
    for (int k = 1; k <= 8; ++k) {
      const std::string value = layout.field_of(record, k);
      row.push_back(k == kJobChoices ? job_numbers(value)
                                     : cp437_to_utf8(without_padding(value, k)));
      empty = empty && row.back().empty();
    }
    // A row empty in every column is passed over on import; a record whose
    // every field is blank is kept with its blank job choices written out.
    if (empty) row.back() = "0";
    rows.push_back(std::move(row));
  }
  return rows;
}

MadeFile employees_file(const std::vector<CsvRow>& rows, const Workplace& w,
                        const std::string& csv_name, Problems& problems) {
  MadeFile made;
  if (std::optional<std::string> why = layout_fault(w)) {
    problems.push_back({w.names.fields, "", *why});
    return made;
  }
  std::vector<CsvSheet::Column> columns;
  for (const std::string& name : column_names(w)) columns.push_back({name, true});
  CsvSheet sheet(csv_name, rows, columns, problems);
  if (!sheet.usable()) return made;
  // layout_fault found none.
  const RecordLayout layout = *RecordLayout::of(w.fieldtable, w.names.employees);
  std::vector<std::string> records;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    // A field that is wrong stays blank.
    std::string record(kRecordLength, ' ');
    for (int k = 1; k <= 8; ++k) {
      const auto c = static_cast<std::size_t>(k - 1);
      const auto width = static_cast<std::size_t>(layout.width(k));
      std::string value;
      if (k == kJobChoices) {
        std::optional<std::string> choices = job_choices(sheet, r, c);
        if (!choices) continue;
        value = *choices;
      } else {
        std::optional<std::string> text = sheet.text(r, c);
        if (!text) continue;
        value = *text;
      }
      if (value.size() > width) {
        sheet.fault(r, c,
                    (k == kJobChoices ? std::to_string(value.size()) + " job choices"
                                      : "\"" + sheet.cell(r, c) + "\" has " +
                                            std::to_string(value.size()) + " characters") +
                        ", and the field holds " + std::to_string(width));
        continue;
      }
      const std::string pad(width - value.size(), ' ');
      record.replace(static_cast<std::size_t>(layout.offset(k)), width,
                     left_justified(k) ? value + pad : pad + value);
    }
    records.push_back(std::move(record));
    for (int k = 1; k <= 8; ++k) {
      add_place(
          made, sheet,
          checks::record_place(static_cast<std::int64_t>(r) + 1, k, w.fieldtable.field(k).name), r,
          static_cast<std::size_t>(k - 1));
    }
  }
  made.bytes = employee_file_bytes(records);
  return made;
}

}  // namespace crew::transfer
