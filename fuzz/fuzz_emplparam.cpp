// EMPLOYEE.INF as both programs read it, written back, and laid onto a record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/employee_file.h"
#include "data/field_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  DataResult<FieldTable> read = read_field_file(bytes, "EMPLOYEE.INF");
  if (!fuzz::loads(read)) return 0;
  const FieldTable& fields = *read;
  const int count = fields.fieldcount;
  // The count is checked first because the loops below use it as their bound.
  fuzz::require(count >= 0 && count <= FieldTable::kMaxFields);
  bool writable = true;
  for (int i = 1; i <= count; ++i) writable = writable && fuzz::writable(fields.field(i).name);
  if (writable) {
    DataResult<FieldTable> again = read_field_file(field_file_bytes(fields), "EMPLOYEE.INF");
    // Equal counts are required before the fields are compared, so that each index is good for
    // both tables.
    fuzz::require(again && again->fieldcount == count);
    for (int i = 1; i <= count; ++i) {
      fuzz::require(again->field(i).name == fields.field(i).name);
      fuzz::require(again->field(i).width == fields.field(i).width);
    }
  }
  DataResult<RecordLayout> layout = RecordLayout::of(fields, "EMPLFILE.INF");
  // A field table that loads may still be refused as a record layout, which also ends the run.
  if (!fuzz::loads(layout)) return 0;
  int end = 0;
  for (int k = 1; k <= 8; ++k) {
    // The fields must lie end to end: widths 3 and 10 would put the first three at offsets 0, 3
    // and 13. A width of 0 is allowed.
    fuzz::require(layout->offset(k) == end && layout->width(k) >= 0);
    end += layout->width(k);
  }
  fuzz::require(end <= kRecordLength);
  return 0;
}
