#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"

namespace crew {

// Prints lines (code page 437) as one print job of the family: the printer
// set-up codes ("prtsetup"), the date heading ("prtdate"), `title` and the
// `heading` rows, an empty line, each line through the printer output's
// column rules followed by CR LF, a form feed, and the end of the print job,
// whose destination the screen then names (Shell::end_print_job). A printer
// fault ends the program in the standard error stop.
void print_lines(Shell& sh, std::string_view title, const std::vector<std::string>& heading,
                 const std::vector<std::string_view>& lines);

}  // namespace crew
