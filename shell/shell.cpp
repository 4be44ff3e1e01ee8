/*
 * Dispatches library routines by name: the constructor fills a table of callables, and the
 * convenience methods put their arguments and the routine's name into the shared variables and go
 * through callsub(). Routines leave their results in those same variables, so a result holds until
 * a later call overwrites it. A name without a callable ends in MenuEscape.
 */
#include "shell/shell.h"

#include <stdexcept>

#include "data/default_file.h"
#include "platform/fatal_stop.h"
#include "shell/data_stop.h"
#include "shell/escape.h"
#include "shell/formulas.h"
#include "shell/routines.h"

namespace crew {

Shell::Shell(Devices& devices, ProgramKind program)
    : devices_(devices), program_(program), printer_(devices.printer) {
  // The bound lambdas keep `this`, which is why a Shell must not be copied.
  bind_library_routines();
}

// Seven names of the table, such as "emplsort", get nothing here and stay empty until bind() fills
// them.
void Shell::bind_library_routines() {
  bind("box", [this] { routine_box(*this); });
  bind("center", [this] { routine_center(*this); });
  bind("prompt", [this] { routine_prompt(*this); });
  bind("eb", [this] { routine_eb(*this); });
  bind("inkey", [this] { routine_inkey(*this); });
  bind("pr", [this] { routine_pr(*this); });
  bind("y/n", [this] { routine_yn(*this); });
  bind("prtsetup", [this] { routine_prtsetup(*this); });
  bind("errtune", [this] { routine_errtune(*this); });
  bind("delay", [this] { routine_delay(*this); });
  bind("prtdate", [this] { routine_prtdate(*this); });
}

// Binding a name again replaces its routine.
void Shell::bind(std::string_view name, std::function<void()> routine) {
  for (std::size_t i = 0; i < kNameTable.size(); ++i) {
    if (kNameTable[i] == name) {
      routines_[i] = std::move(routine);
      return;
    }
  }
  throw std::logic_error("Shell::bind: a name outside the name table");
}

bool Shell::carries(std::string_view name) const {
  for (std::size_t i = 0; i < kNameTable.size(); ++i) {
    if (kNameTable[i] == name) return static_cast<bool>(routines_[i]);
  }
  return false;
}

void Shell::callsub() {
  for (char& ch : subname) ch = lowchar(std::string_view(&ch, 1))[0];
  for (std::size_t i = 0; i < kNameTable.size(); ++i) {
    if (kNameTable[i] == subname) {
      if (!routines_[i]) break;  // a routine this program does not carry
      routines_[i]();
      return;
    }
  }
  unknown_name();
}

void Shell::unknown_name() {
  // The text is built first, since call() overwrites `subname`. The three routines called below
  // are bound by the constructor, so their lookup does not lead back here.
  subtext = "\"" + subname + "\" IS NOT IN MY LIST OF SUBROUTINES ... TRY AGAIN";
  call("box");
  call("errtune");
  delaysecs = 5;
  call("delay");
  throw MenuEscape{};
}

void Shell::call(std::string_view name) {
  subname = std::string(name);
  callsub();
}

void Shell::box(std::string_view text) {
  subtext = std::string(text);
  call("box");
}

void Shell::center(std::string_view text) {
  subtext = std::string(text);
  call("center");
}

const std::string& Shell::inkey() {
  call("inkey");
  return keyhit;
}

int Shell::pr(std::string_view choices) {
  keychoices = std::string(choices);
  call("pr");
  return choice;
}

// With choices "sgq", "x" gives 0, sounds the tune and waits again, while "g" returns 2. "m" never
// returns, even if listed, because inkey() throws first.
int Shell::menu_key(std::string_view choices) {
  for (;;) {
    inkey();
    if (pr(choices) != 0) return choice;
    errtune();
  }
}

void Shell::prompt() { call("prompt"); }
void Shell::yn() { call("y/n"); }
void Shell::errtune() { call("errtune"); }

void Shell::delay(int seconds) {
  delaysecs = static_cast<std::int16_t>(seconds);
  call("delay");
}

void Shell::eb(int row) {
  toprow = static_cast<std::int16_t>(row);
  call("eb");
}

void Shell::apply_colors() {
  // The check comes first, so a refused value ends the program before it reaches the console.
  stop_on(screen_colours_fault(fgcolor, bgcolor));
  console().set_colors(fgcolor, bgcolor);
}

void Shell::set_foreground(int fg) {
  stop_on(foreground_fault(fg));
  // `fgcolor` keeps its value, so a later apply_colors() brings the old foreground back.
  console().set_foreground(fg);
}

void Shell::beep() {
  if (defaults.sound_on()) devices_.speaker.play(beep_tone());
}

}  // namespace crew
