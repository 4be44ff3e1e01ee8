#pragma once

#include "platform/key_device.h"
#include "platform/terminal/ncurses_renderer.h"

struct _win_st;  // curses' WINDOW

namespace crew {

// The keyboard of the curses screen that is current, read through `window`. A
// key wait reads with a short timeout in a loop, so that it notices an ending
// signal (Ctrl-C, SIGTERM, SIGHUP) and turns it into the standard error stop
// "Interrupted". While the terminal is too small for the screen, keys are
// ignored; a resize, or the program's continuation after it was suspended,
// redraws the screen.
class TerminalKeys : public KeyDevice {
 public:
  TerminalKeys(NcursesRenderer& renderer, ::_win_st* window)
      : renderer_(renderer), window_(window) {}

  KeyEvent wait_key() override;
  void discard_pending() override;

  // Reads nothing more (the terminal was given back): a key wait then ends
  // the program through the standard error stop.
  void stop() { stopped_ = true; }

 private:
  NcursesRenderer& renderer_;
  ::_win_st* window_;
  bool stopped_ = false;
};

}  // namespace crew
