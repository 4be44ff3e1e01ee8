#pragma once

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/key_device.h"
#include "platform/speaker.h"

namespace crew {

// Where a Terminal runs. The programs use the defaults; tests and benchmarks
// put a pseudo-terminal here.
struct TerminalOptions {
  int in_fd = 0;          // the keyboard: standard input
  int out_fd = 1;         // the screen: standard output
  std::string term_type;  // the terminal type; empty: $TERM
};

// The user's terminal, through ncursesw: the renderer of the screen model, the
// keyboard and the bell. Constructing it takes over the terminal; destroying
// it (or restore()) gives the terminal back as it was, on every way out.
//
// The locale is the user's (setlocale(LC_ALL, "")), except that numbers are
// always written and read the C way. NO_COLOR in the environment gives a
// monochrome rendering. While it owns the terminal, Ctrl-C, SIGTERM and SIGHUP
// end the program at the next key wait through the standard error stop
// "Interrupted"; SIGPIPE is ignored from then on. An exit() or
// std::terminate() gives the terminal back too. Only one Terminal exists at a
// time.
class Terminal {
 public:
  // Throws FatalStop "Standard input is not a terminal" (or "Standard output
  // is not a terminal") before touching anything when the program does not
  // run on a terminal, and "Terminal type not known" when curses has no
  // description of it.
  Terminal();
  explicit Terminal(const TerminalOptions& options);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Renderer& renderer();
  KeyDevice& keys();
  Speaker& speaker();

  // Gives the terminal back now (before a hand-off or an error message).
  // Safe to call more than once. Afterwards nothing is drawn or rung, and a
  // key wait ends the program through the standard error stop.
  void restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace crew
