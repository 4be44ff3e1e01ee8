// EMPLOYEE.INF as CSV: field, name, width.
#include "checks/places.h"
#include "data/field_file.h"
#include "data/field_table.h"
#include "platform/utf8_text.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_sheet.h"

namespace crew::transfer {

namespace {

enum Column : std::size_t { kField, kName, kWidth };

}  // namespace

// Dereferences w.fields unchecked, so EMPLOYEE.INF must have been read. The number column is the
// position plus one, as the file's fields carry none here.
std::vector<CsvRow> fields_rows(const Workplace& w) {
  std::vector<CsvRow> rows{{"field", "name", "width"}};
  const std::vector<Field>& fields = *w.fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    rows.push_back(
        {std::to_string(i + 1), cp437_to_utf8(fields[i].name), std::to_string(fields[i].width)});
  }
  return rows;
}

MadeFile fields_file(const std::vector<CsvRow>& rows, const Workplace&, const std::string& csv_name,
                     Problems& problems) {
  // Remembered so that problems already in the caller's list do not stop this file from being
  // made.
  const std::size_t before = problems.size();
  CsvSheet sheet(csv_name, rows, {{"field", false}, {"name", true}, {"width", true}}, problems);
  MadeFile made;
  if (!sheet.usable() ||
      !sheet.within(static_cast<std::size_t>(FieldTable::kMaxFields),
                    std::to_string(sheet.size()) + " fields: EMPLOYEE.INF holds at most " +
                        std::to_string(FieldTable::kMaxFields))) {
    return made;
  }
  // Puts the rows in number order before they are numbered and stored, since fieldcount follows
  // the order of the rows.
  sheet.in_number_order(kField);
  FieldTable fields;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    sheet.numbered_in_order(r, kField, "field");
    std::optional<std::string> name = sheet.item(r, kName);
    // The range of 0 to 128, both included, also keeps the later cast to int16_t from losing
    // anything.
    std::optional<long> width = sheet.whole(r, kWidth, 0, 128);
    // Skipping goes on to the next row, so one pass can note the problems of several rows.
    if (!name || !width) continue;
    fields.set(++fields.fieldcount, {*name, static_cast<std::int16_t>(*width)});
  }
  // The widths lay out the records of EMPLFILE.INF: no stand-in can take the
  // place of one.
  if (problems.size() != before) return made;
  made.bytes = field_file_bytes(fields);
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    const int n = static_cast<int>(r) + 1;
    // Row r matches field r + 1 only if no row was skipped above. The name is needed for the
    // width's place, while the name's own place goes by number alone.
    const Field& f = fields.field(n);
    add_place(made, sheet, checks::field_place(n), r, kName);
    add_place(made, sheet, checks::field_place(n, f.name), r, kWidth);
  }
  return made;
}

}  // namespace crew::transfer
