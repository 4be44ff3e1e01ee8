/*
 * Reads keys from the shell's keyboard and puts names to them for messages. Both public readers
 * share one helper that pairs the character code with the keystroke behind it, and key_name looks
 * at the keystroke only when the code is 0.
 */
#include "widgets/screen_key.h"

#include "shell/formulas.h"

namespace crew {

char ScreenKey::letter() const {
  const char ch = static_cast<char>(code);
  // The view is one character long even for code 0, so lowchar then gets a NUL character, not an
  // empty text.
  return lowchar(std::string_view(&ch, 1))[0];
}

std::string no_code_name(KeyEvent::NoCode key) {
  switch (key) {
    case KeyEvent::kUp:
      return "\x18";
    case KeyEvent::kDown:
      return "\x19";
    case KeyEvent::kLeft:
      return "\x1b";
    case KeyEvent::kRight:
      return "\x1a";
    case KeyEvent::kHome:
      return "Home";
    case KeyEvent::kEnd:
      return "End";
    case KeyEvent::kPageUp:
      return "PgUp";
    case KeyEvent::kPageDown:
      return "PgDn";
    case KeyEvent::kInsert:
      return "Ins";
    case KeyEvent::kDelete:
      return "Del";
    case KeyEvent::kBackTab:
      return "Shift-Tab";
    case KeyEvent::kOther:
      break;
  }
  return "";
}

std::string key_name(const ScreenKey& key) {
  // These codes come first because 8, 9 and 13 would otherwise be named as Ctrl-H, Ctrl-I and
  // Ctrl-M below; code 15 does get there, as 'A' + 14, "Ctrl-O".
  switch (key.code) {
    case 13:
      return "Enter";
    case 27:
      return "Esc";
    case 9:
      return "Tab";
    case 8:
      return "Backspace";
    case 32:
      return "a blank";
    default:
      break;
  }
  if (key.code > 32) return "\"" + std::string(1, static_cast<char>(key.code)) + "\"";
  if (key.code >= 1 && key.code <= 26)
    return "Ctrl-" + std::string(1, static_cast<char>('A' + key.code - 1));
  if (key.code == 0 && key.event.kind == KeyEvent::Kind::kFunction) {
    return "F" + std::to_string(key.event.code);
  }
  if (key.code == 0 && key.event.kind == KeyEvent::Kind::kNoCode) {
    const std::string name = no_code_name(static_cast<KeyEvent::NoCode>(key.event.code));
    if (!name.empty()) return name;
  }
  // Reached by codes 28 to 31 too, and by kOther, whose name is empty.
  return "That key";
}

namespace {

ScreenKey read(Shell& sh, bool show_cursor) {
  Keyboard& kb = sh.devices().keyboard;
  ScreenKey key;
  key.code = kb.read_key(show_cursor);
  // Asked for after read_key, so that it describes the key just read.
  key.event = kb.last_key();
  return key;
}

}  // namespace

ScreenKey read_command_key(Shell& sh) {
  // Must come before the read, or a key typed ahead would be taken as the answer to this screen.
  if (!sh.defaults.typeahead_allowed()) sh.devices().keyboard.discard_typeahead();
  sh.beep();
  ScreenKey key = read(sh, false);
  sh.keyhit = std::string(1, key.letter());
  return key;
}

ScreenKey read_typed_key(Shell& sh) { return read(sh, true); }

}  // namespace crew
