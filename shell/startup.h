#pragma once

#include "shell/shell.h"

namespace crew {

// Clears the screen, gives F1 to F9 the empty expansion text and F10 the
// eleven characters ESC "GOTO 2000" CR.
void softkeys(Shell& sh);

// The shell's start-up steps of CREWSET: softkeys, the function-key line off,
// a cleared screen, colours 7 on 0 with highlight 7. (SCHEDULE uses it too.)
void crewset_shell_startup(Shell& sh);

// The shell's start-up steps of CREWLIST, before its loads: the function-key
// line off, softkeys, colours 7 on 0 with highlight 7.
void crewlist_shell_startup(Shell& sh);

}  // namespace crew
