#pragma once

#include <string>
#include <string_view>

#include "data/employee_file.h"
#include "results/output_line.h"

namespace crew {

// `jobheading`: a blank, n asterisks, a blank, the description, a blank and
// n - 1 asterisks, with n = 38 - (length div 2): 78 characters for a
// description of even length, 79 for one of odd length (at most 75). A longer
// description gets fewer asterisks, never fewer than none.
std::string jobheading(std::string_view description);

// The result listing's line for the employee in `emplrecord`: blanks up to
// column 5, the numeric value of `seniority` written as a number, " (",
// `emplnumber` as stored, ")  ", `emplname` as stored. With seniority 57 the
// digits stand in columns 6 and 7 and "(" in column 10.
OutputLine employee_line(const EmployeeRecord& e);

// The result listing's line for a position left open: blanks up to column 5,
// then "-VACANT-".
OutputLine vacancy_line();

}  // namespace crew
