#include "widgets/screen_key.h"

#include "shell/formulas.h"

namespace crew {

char ScreenKey::letter() const {
  const char ch = static_cast<char>(code);
  return lowchar(std::string_view(&ch, 1))[0];
}

namespace {

ScreenKey read(Shell& sh, bool show_cursor) {
  Keyboard& kb = sh.devices().keyboard;
  ScreenKey key;
  key.code = kb.read_key(show_cursor);
  key.event = kb.last_key();
  return key;
}

}  // namespace

ScreenKey read_command_key(Shell& sh) {
  if (!sh.defaults.typeahead_allowed()) sh.devices().keyboard.discard_typeahead();
  sh.beep();
  ScreenKey key = read(sh, false);
  sh.keyhit = std::string(1, key.letter());
  return key;
}

ScreenKey read_typed_key(Shell& sh) { return read(sh, true); }

}  // namespace crew
