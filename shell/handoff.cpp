/*
 * Covers how a program ends or is replaced: the hub loop runs the menu until it returns an exit,
 * and that exit either names the next program or is empty.
 */
#include "shell/handoff.h"

#include "platform/fatal_stop.h"
#include "shell/escape.h"

namespace crew {

ProgramExit hand_off(Shell& sh, std::string_view name, bool with_program_drive) {
  std::string full = with_program_drive ? sh.defaults.program_drive() : std::string();
  full += name;
  sh.console().show(false);
  // A refusal is asked for before the search, so it is reported with its own reason and not as a
  // missing file.
  if (std::optional<std::string> why = sh.devices().programs.refusal(full)) {
    fatal_stop("Path/File access error", full, *why);
  }
  std::optional<std::string> path = sh.devices().programs.find_program(full);
  if (!path) fatal_stop("File not found", full);
  return ProgramExit{std::move(path)};
}

ProgramExit quit_program(Shell& sh) {
  sh.console().clear();
  return ProgramExit{};
}

ProgramExit run_hub(const std::function<ProgramExit()>& menu) {
  for (;;) {
    try {
      // Only a normal return ends the loop; exceptions other than MenuEscape pass through.
      return menu();
    } catch (const MenuEscape&) {
      // "m" or an unknown routine: the menu is entered again from its beginning.
    }
  }
}

}  // namespace crew
