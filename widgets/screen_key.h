#pragma once

#include <string>

#include "platform/key_device.h"
#include "shell/shell.h"

namespace crew {

// One key as a screen of SCHEDULE reads it: the character code and, for a
// key without one, which key it was.
struct ScreenKey {
  int code = 0;    // the character code, 0 for a key without one
  KeyEvent event;  // the keystroke behind it (Keyboard::last_key)

  // The code as "inkey" leaves it in `keyhit`: lowchar of the character.
  char letter() const;
  // True for the named key without a code (an arrow, PgUp ...).
  bool is(KeyEvent::NoCode key) const {
    return code == 0 && event.kind == KeyEvent::Kind::kNoCode && event.code == key;
  }
  // True for function key n with an empty expansion text.
  bool is_function(int n) const {
    return code == 0 && event.kind == KeyEvent::Kind::kFunction && event.code == n;
  }
  bool is_enter() const { return code == 13; }
  bool is_esc() const { return code == 27; }
  bool is_tab() const { return code == 9; }
  bool is_backspace() const { return code == 8; }
  // A key that types a character: codes 32 and up.
  bool is_typed() const { return code >= 32; }
};

// The name of a key without a character code as the screens write it: the
// arrows as the characters of codes 24 to 27, "PgUp", "PgDn", "Home",
// "End", "Ins", "Del", "Shift-Tab"; empty for any other.
std::string no_code_name(KeyEvent::NoCode key);

// A key as a message names it: "Enter", "Esc", "Tab", "Backspace", "F5",
// "Ctrl-O", the name of a key without a code, a character in quotes ("x",
// "7"), "a blank"; "That key" for one without a name.
std::string key_name(const ScreenKey& key);

// A key for a command, as "inkey" reads one: keys typed ahead are thrown away
// unless the defaults allow them, a beep sounds first when sound is on, and
// `keyhit` holds the key afterwards. Unlike "inkey" it leaves "m" to the
// caller, so that a screen with changes not saved can ask before the menu.
ScreenKey read_command_key(Shell& sh);

// A key typed into a text field: nothing is thrown away and nothing sounds
// (fast typing is kept whole), and the cursor shows where the text goes.
ScreenKey read_typed_key(Shell& sh);

}  // namespace crew
