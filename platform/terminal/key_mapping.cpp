/*
 * Turns one result of the curses key reader into a KeyEvent by two separate routes. Key codes are
 * tried against Enter, Backspace, the function keys and then a table, and always yield an event;
 * characters pass a switch for line ends and erase codes, then the code-page-437 lookup, which may
 * yield nothing.
 */
#include "platform/terminal/key_mapping.h"

#include <curses.h>

#include "platform/cp437.h"

namespace crew {

std::optional<KeyEvent> key_event(bool is_key_code, std::uint32_t value) {
  using Kind = KeyEvent::Kind;
  if (is_key_code) {
    if (value == KEY_ENTER) return KeyEvent{Kind::kChar, 13};
    if (value == KEY_BACKSPACE) return KeyEvent{Kind::kChar, 8};
    for (int n = 1; n <= 12; ++n) {
      if (value == static_cast<std::uint32_t>(KEY_F(n))) return KeyEvent{Kind::kFunction, n};
    }
    static const struct {
      int curses;
      KeyEvent::NoCode key;
    } named[] = {
        {KEY_UP, KeyEvent::kUp},        {KEY_DOWN, KeyEvent::kDown},
        {KEY_LEFT, KeyEvent::kLeft},    {KEY_RIGHT, KeyEvent::kRight},
        {KEY_HOME, KeyEvent::kHome},    {KEY_END, KeyEvent::kEnd},
        {KEY_PPAGE, KeyEvent::kPageUp}, {KEY_NPAGE, KeyEvent::kPageDown},
        {KEY_IC, KeyEvent::kInsert},    {KEY_DC, KeyEvent::kDelete},
        {KEY_BTAB, KeyEvent::kBackTab}, {KEY_A1, KeyEvent::kHome},
        {KEY_C1, KeyEvent::kEnd},       {KEY_A3, KeyEvent::kPageUp},
        {KEY_C3, KeyEvent::kPageDown},  {KEY_FIND, KeyEvent::kHome},
        {KEY_SELECT, KeyEvent::kEnd},
    };
    for (const auto& n : named) {
      if (value == static_cast<std::uint32_t>(n.curses)) return KeyEvent{Kind::kNoCode, n.key};
    }
    // Unlisted codes, KEY_F(13) or KEY_RESIZE for instance, still count as a keystroke, unlike a
    // character without a byte.
    return KeyEvent{Kind::kNoCode, KeyEvent::kOther};
  }
  switch (value) {
    case '\r':
    case '\n':
      return KeyEvent{Kind::kChar, 13};
    // Terminals differ in which of the two their Backspace key sends.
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
