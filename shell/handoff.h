#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/shell.h"

namespace crew {

// How a program's run ends: with nothing to start (the program ends and the
// shell resumes), or with the program file that is to replace it.
struct ProgramExit {
  std::optional<std::string> next_program;  // host path of the program file
};

// A hand-off: the message is already on the screen. Finds the program named
// `name`, with the drive for programs (defaults item 5) in front when
// `with_program_drive`, and returns the exit that starts it; a program that
// cannot be found ends the program with "File not found". Open files are
// closed and the terminal restored by main() before the program starts.
ProgramExit hand_off(Shell& sh, std::string_view name, bool with_program_drive);

// The end without a hand-off ("q"): clears the screen.
ProgramExit quit_program(Shell& sh);

// Runs a program's hub menu for ever: "m" at any key wait (MenuEscape) enters
// it afresh. `menu` returns only to end the program.
ProgramExit run_hub(const std::function<ProgramExit()>& menu);

}  // namespace crew
