#pragma once

#include <cstdio>
#include <string>

#include "platform/terminal/cell_style.h"
#include "platform/terminal/terminal_capabilities.h"

struct screen;   // curses' SCREEN
struct _win_st;  // curses' WINDOW

namespace crew {

// One curses screen on a terminal, set up for the programs: characters one at
// a time without echo (cbreak, so that Ctrl-C still signals), the keypad's
// keys decoded (also in the forms of the other common terminals,
// define_common_keys), no CR/LF translation, the cursor hidden, key reads that give
// up after a short time, and the colour mode chosen. Curses draws nothing on
// it: keys are read through a window of their own that curses never
// refreshes, and the renderer writes the screen from capabilities().
// Ending it (end() or the destructor) gives the terminal back as it was.
class CursesSession {
 public:
  struct Options {
    std::FILE* out = nullptr;  // where the terminal's output goes
    std::FILE* in = nullptr;   // where its keys come from
    std::string term_type;     // the terminal type; empty: $TERM
    bool no_color = false;     // the user asked for no colours
  };

  // Throws FatalStop when curses cannot use the terminal (an unknown type).
  explicit CursesSession(const Options& options);
  ~CursesSession() { end(); }
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  // Leaves curses mode and frees the screen. Safe to call more than once.
  void end();
  bool active() const { return screen_ != nullptr; }

  ColorMode color_mode() const { return color_mode_; }
  // The terminal can show blinking text.
  bool can_blink() const { return can_blink_; }
  const TerminalCapabilities& capabilities() const { return capabilities_; }
  // The window that keys are read through.
  ::_win_st* key_window() const { return keys_; }
  // The bytes that leave curses' screen mode (attributes off, cursor shown,
  // keypad back to normal, the normal screen back), for a rescue without
  // curses.
  const std::string& exit_bytes() const { return exit_bytes_; }
  // The bytes that take the terminal again after a rescue (the program was
  // suspended): curses' screen mode, the keypad's mode, the cursor hidden.
  const std::string& enter_bytes() const { return enter_bytes_; }

  // How long a key read waits before it gives up, so that the waiting loop
  // can notice signals.
  static constexpr int kKeyTimeoutMs = 100;

 private:
  void setup_colors(bool no_color);

  ::screen* screen_ = nullptr;
  ::_win_st* keys_ = nullptr;
  ColorMode color_mode_ = ColorMode::kMonochrome;
  bool can_blink_ = false;
  TerminalCapabilities capabilities_;
  std::string exit_bytes_;
  std::string enter_bytes_;
};

}  // namespace crew
