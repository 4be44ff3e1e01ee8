#include "platform/terminal/key_mapping.h"

#include <curses.h>

#include "platform/cp437.h"

namespace crew {

std::optional<KeyEvent> key_event(bool is_key_code, std::uint32_t value) {
  using Kind = KeyEvent::Kind;
  if (is_key_code) {
    if (value == KEY_ENTER) return KeyEvent{Kind::kChar, 13};
    if (value == KEY_BACKSPACE) return KeyEvent{Kind::kChar, 8};
    for (int n = 1; n <= 10; ++n) {
      if (value == static_cast<std::uint32_t>(KEY_F(n))) return KeyEvent{Kind::kFunction, n};
    }
    return KeyEvent{Kind::kNoCode, 0};
  }
  switch (value) {
    case '\r':
    case '\n':
      return KeyEvent{Kind::kChar, 13};
    case 8:
    case 127:
      return KeyEvent{Kind::kChar, 8};
    default:
      break;
  }
  auto byte = unicode_to_cp437(static_cast<char32_t>(value));
  if (!byte) return std::nullopt;
  return KeyEvent{Kind::kChar, *byte};
}

}  // namespace crew
