#pragma once

#include <cstdint>
#include <optional>

#include "platform/key_device.h"

namespace crew {

// The keystroke for what the terminal's key reader returned: a character
// (`is_key_code` false, `value` a Unicode code point) or a curses key code
// (`is_key_code` true, `value` KEY_...). Enter (CR, LF, KEY_ENTER) is code 13,
// Backspace (BS, DEL, KEY_BACKSPACE) code 8, Esc 27, other control characters
// their own code, other characters their code-page-437 byte; F1-F12 are
// function keys, every other key code a key without a character code (the
// arrows, Home, End, PgUp, PgDn, Insert, Delete and Shift-Tab named by their
// KeyEvent::NoCode, the keypad's corner keys as Home, End, PgUp and PgDn, a
// VT220's Find and Select as Home and End).
// Returns nothing for a character that code page 437 has no byte for: such a
// key is ignored.
std::optional<KeyEvent> key_event(bool is_key_code, std::uint32_t value);

}  // namespace crew
