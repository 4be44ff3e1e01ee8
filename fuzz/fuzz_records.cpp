// EMPLFILE.INF laid out by any field widths, its records read and sorted.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/employee_file.h"
#include "data/sorts.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crew;
  // Nine header bytes lead the input, one for the field count and eight for widths. All eight are
  // set aside even when fewer fields are used, so the records start at offset 9.
  if (size < 9) return 0;
  FieldTable fields;
  fields.fieldcount = static_cast<std::int16_t>(data[0] % (FieldTable::kMaxFields + 1));
  for (int k = 1; k <= 8; ++k) {
    if (k > fields.fieldcount) break;
    // The width is signed: a byte of 200 gives -56, so the layout is also tried with negative
    // widths.
    fields.set(k, {"F" + std::to_string(k), static_cast<std::int8_t>(data[k])});
  }
  const std::string bytes(reinterpret_cast<const char*>(data) + 9, size - 9);

  DataResult<RecordLayout> layout = RecordLayout::of(fields, "EMPLFILE.INF");
  if (!fuzz::loads(layout)) return 0;
  const std::vector<std::string> records = records_of(bytes);
  fuzz::require(static_cast<std::int64_t>(records.size()) ==
                emplcount_for_length(static_cast<std::int64_t>(bytes.size())));
  for (const std::string& r : records) {
    fuzz::require(r.size() == static_cast<std::size_t>(kRecordLength));
    const EmployeeRecord e = layout->fields_of(r);
    for (int k = 1; k <= 8; ++k) {
      fuzz::require(static_cast<int>(e.field(k).size()) == layout->width(k));
    }
  }
  // Records count from 1, so number 0 must give a fault.
  fuzz::require(!fuzz::passes(record_number_fault(0, "EMPLFILE.INF")));
  if (!fuzz::passes(
          employee_count_fault(static_cast<std::int64_t>(records.size()), "EMPLFILE.INF"))) {
    return 0;
  }
  // Each key field gets a fresh order, and each position in it must hold a record number from 1 to
  // the number of records. The check is on range alone: a number listed twice would pass.
  for (int key_field : {1, 3}) {
    std::vector<std::string> keys;
    for (const std::string& r : records) keys.push_back(layout->field_of(r, key_field));
    EmplOrder order("emplorder");
    order_employees(std::move(keys), order);
    for (std::size_t q = 1; q <= records.size(); ++q) {
      const int n = order.at(static_cast<int>(q));
      fuzz::require(n >= 1 && static_cast<std::size_t>(n) <= records.size());
    }
  }
  return 0;
}
