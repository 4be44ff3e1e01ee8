#pragma once

// What the complete and the custom employee list print alike.

#include <string>
#include <string_view>

#include "data/job_table.h"
#include "shell/printer_output.h"

namespace crew {

// The title line of both lists: byte 14 (double width on), blanks to column
// 13, "EMPLOYEE LIST", byte 20 (double width off), line end.
void print_list_title(PrinterOutput& p);

// For each of the first four characters of `prefshifts` whose numeric value d
// is above 0: shiftname(d) and one blank. A digit 5 to 9 names no shift and
// prints the blank alone. No line end.
void print_shift_names(PrinterOutput& p, std::string_view prefshifts);

// The description of the job that a whole number names; the empty text for a
// number that has no slot in the job table (below 0 or above 100).
const std::string& job_description(const JobTable& jobs, double whole);

// The whole value of a field written as digits without a sign position: "42"
// for "0042", "-7" for "-7", whatever its size (whole_numtext,
// shell/formulas.h: every digit up to 2^53, the value as the double holds it
// beyond).
std::string whole_digits(std::string_view field);

}  // namespace crew
