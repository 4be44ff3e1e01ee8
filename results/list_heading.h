#pragma once

#include <string_view>

#include "shell/shell.h"

namespace crew {

// The printed heading of an assignment list: its title, CR LF; the time of day
// (hh:mm:ss), blanks up to print column 15 and the date (mm-dd-yyyy), CR LF;
// an empty line. Time and date are one reading of the clock.
void print_list_heading(Shell& sh, std::string_view title);

// True for a record that the lists pass over: its name begins with "zzzzz".
bool passed_over_name(std::string_view emplname);

}  // namespace crew
