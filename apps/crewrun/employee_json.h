#pragma once

#include "apps/crewrun/json_writer.h"
#include "apps/crewrun/loaded_workplace.h"

namespace crew::crewrun {

// Writes the members that name an employee in the JSON reports: position in
// seniority order, record number, seniority, name and employee number.
void employee_json(JsonWriter& json, const Employee& e);

}  // namespace crew::crewrun
