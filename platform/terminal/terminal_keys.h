#pragma once

#include <cstdint>
#include <optional>

#include "platform/key_device.h"
#include "platform/terminal/ncurses_renderer.h"

struct _win_st;  // curses' WINDOW

namespace crew {

// The keyboard of the curses screen that is current, read through `window`. A
// key wait reads with a short timeout in a loop, so that it notices an ending
// signal (Ctrl-C, SIGTERM, SIGHUP) and turns it into the standard error stop
// "Interrupted". While the terminal is too small for the screen, keys are
// ignored but "q" and "m", which end the program through the standard error
// stop "Terminal too small"; a resize, or the program's continuation after
// it was suspended, redraws the screen.
//
// Esc alone is told from the start of a key's escape sequence by the short
// wait curses makes after it. What came within that wait is part of the Esc
// keystroke's reading: an escape sequence that curses does not know (a key
// the terminal sends in a form of its own) is read whole and gives one key
// without a character code, never Esc and the characters of its tail; any
// other key is the key typed right after Esc, which comes next and is kept
// when keys typed ahead are thrown away.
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
  // What curses returned for one key: a key code or a character.
  struct Read {
    bool is_key_code = false;
    std::uint32_t value = 0;
  };
  // A key that curses holds already or the terminal has sent, without
  // waiting; nothing when there is none.
  std::optional<Read> ready();
  // The keystroke of an Esc that curses returned alone, with what came
  // within its wait (see above).
  KeyEvent after_escape();

  NcursesRenderer& renderer_;
  ::_win_st* window_;
  bool stopped_ = false;
  // The key typed right after Esc, not yet delivered.
  std::optional<KeyEvent> after_esc_;
};

}  // namespace crew
