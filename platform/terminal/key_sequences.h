#pragma once

#include <string>
#include <vector>

namespace crew {

// A key's escape sequence as one of the common terminals sends it, and the
// curses key code it stands for.
struct KeySequence {
  std::string bytes;
  int key_code;
};

// The forms in which the terminals users have send the keys the programs
// take, whatever their terminal description says: Home, End, Insert, Delete,
// PgUp, PgDn, the arrows, F1 to F12, Shift-Tab and the keypad's Enter, as the
// VT220 and the Linux console (Home ESC [ 1 ~, End ESC [ 4 ~: tmux, screen,
// PuTTY), xterm (ESC [ H, ESC O H, F1 ESC O P: GNOME Terminal), rxvt (Home
// ESC [ 7 ~, F1 ESC [ 11 ~) and the Linux console's F1 to F5 (ESC [ [ A) send
// them, and the arrows, Home, End, PgUp, PgDn, Insert and Delete with Shift,
// Alt or Ctrl held (xterm's ESC [ 1 ; 5 A), which count as the key alone.
const std::vector<KeySequence>& common_key_sequences();

// Tells curses of the screen that is current every sequence above, in place
// of what its terminal description binds to the same bytes (a VT220's Find
// and Select are the PC keyboard's Home and End).
void define_common_keys();

}  // namespace crew
