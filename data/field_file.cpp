/*
 * Turns the bytes of a field definition file into a FieldTable and back. Reading pulls items
 * through an ItemReader, whose first fault stops the loop and makes result_of discard the partly
 * filled table.
 */
#include "data/field_file.h"

#include "data/item_reader.h"
#include "data/item_writer.h"

namespace crew {

DataResult<FieldTable> read_field_file(std::string_view bytes, const std::string& file) {
  ItemReader items(file, bytes);
  FieldTable table;
  const int count = read_count(items, FieldTable::kMaxFields, "fields");
  for (int i = 1; i <= count && !items.failed(); ++i) {
    Field field;
    field.name = items.text();
    field.width = items.whole();
    table.set(i, std::move(field));
  }
  // read_count has already limited the count to 0 to 20, so the narrowing loses nothing.
  table.fieldcount = static_cast<std::int16_t>(count);
  return result_of(items, std::move(table));
}

std::string field_file_bytes(const FieldTable& fields) {
  std::string out = std::to_string(fields.fieldcount) + "\r\n";
  for (int i = 1; i <= fields.fieldcount; ++i) {
    const Field& f = fields.field(i);
    out += quoted_item(f.name) + "," + std::to_string(f.width) + "\r\n";
  }
  return out;
}

}  // namespace crew
