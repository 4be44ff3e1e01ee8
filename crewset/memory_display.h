#pragma once

#include "shell/shell.h"

namespace crew {

// The memory display (main menu key "z"): on a cleared screen, row 1 shows
// "MEM =" with the free memory of the host and, from the next 14-column print
// zone, "STRING SPACE =" with the free space for text values, each number
// with its sign position and a trailing blank; then waits for any key.
void memory_display(Shell& sh);

}  // namespace crew
