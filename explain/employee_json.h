#pragma once

#include "explain/json_writer.h"
#include "explain/loaded_workplace.h"

namespace crew::explain {

// Writes the members that name an employee in the JSON reports: position in
// seniority order, record number, seniority, name and employee number.
void employee_json(JsonWriter& json, const Employee& e);

// The employee's seniority as a JSON value: the number that the programs
// rank by (the value of the field's text), null when the field is blank.
void seniority_json(JsonWriter& json, const Employee& e);

}  // namespace crew::explain
