#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "shell/printer_output.h"

namespace crew {

// One line of a list as the items it is written in, for the screen and the
// printer alike.
using OutputLine = std::vector<std::string>;

// Writes the items one after the other at the cursor, then a line end.
void show_line(Console& con, const OutputLine& items);

// Sends the items through the printer's output path, each as a text item (one
// that does not fit in the rest of a line that already holds something starts
// a new line), then CR LF.
void print_line(PrinterOutput& out, const OutputLine& items);

}  // namespace crew
