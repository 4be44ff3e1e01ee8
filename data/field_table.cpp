/*
 * Gives checked access to field slots; an index outside 1 to 20 ends the program.
 */
#include "data/field_table.h"

#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

namespace {

[[noreturn]] void no_such_field(int i) {
  fatal_stop("Subscript out of range", "EMPLOYEE.INF", "field " + std::to_string(i));
}

}  // namespace

const Field& FieldTable::field(int i) const {
  if (i < 1 || i > kMaxFields) no_such_field(i);
  // Slot 0 exists but cannot be reached, so i needs no shift.
  return fields_[static_cast<std::size_t>(i)];
}

void FieldTable::set(int i, Field field) {
  if (i < 1 || i > kMaxFields) no_such_field(i);
  fields_[static_cast<std::size_t>(i)] = std::move(field);
}

}  // namespace crew
