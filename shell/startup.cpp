#include "shell/startup.h"

namespace crew {

void softkeys(Shell& sh) {
  sh.console().clear();
  Keyboard& kb = sh.devices().keyboard;
  for (int n = 1; n <= 9; ++n) kb.set_function_key(n, "");
  kb.set_function_key(10, "\x1bGOTO 2000\r");
}

namespace {

void initial_colors(Shell& sh) {
  sh.fgcolor = 7;
  sh.bgcolor = 0;
  sh.hicolor = 7;
  sh.apply_colors();
}

}  // namespace

// The function-key label line of the DOS console does not exist on our
// terminal: row 25 is always an ordinary row, so switching it off is nothing.

void crewset_shell_startup(Shell& sh) {
  softkeys(sh);
  sh.console().clear();
  initial_colors(sh);
}

void crewlist_shell_startup(Shell& sh) {
  softkeys(sh);
  initial_colors(sh);
}

}  // namespace crew
