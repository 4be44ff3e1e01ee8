#pragma once

#include <string>
#include <string_view>

#include "data/data_fault.h"
#include "data/field_table.h"

namespace crew {

// EMPLOYEE.INF: the count of field definitions (0 to 20), then for each field
// its name and its width.

// The table `fieldtable` of the file's bytes, named `file` in faults: "Input
// past end", "String too long", "Overflow" (a count or a width beyond 16
// bits), and "Subscript out of range" for a count outside 0 to 20.
DataResult<FieldTable> read_field_file(std::string_view bytes, const std::string& file);

// The bytes in the data tool's layout: the count on a line of its own, then
// one line per field, its name quoted and its width, separated by a comma,
// every line ended by CR LF. REQUIRES: every name passes item_text_fault.
std::string field_file_bytes(const FieldTable& fields);

}  // namespace crew
