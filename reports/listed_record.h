#pragma once

#include "data/employee_file.h"

namespace crew {

// The record test of both employee lists: true when the record is printed.
// A record is passed over when the numeric value of its `seniority` is below 1
// (not an active employee), when its `emplname` is exactly 20 blanks, or when
// its `emplname` begins with "zzzzz".
bool is_listed(const EmployeeRecord& record);

}  // namespace crew
