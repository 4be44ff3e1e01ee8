/*
 * Checks key_event against a table of inputs with the kind and code expected, and against a list
 * of characters it must refuse. The table covers both routes, key codes and characters; the list
 * covers characters alone, since a key code always gives an event. No curses screen is started:
 * the KEY_ values are constants.
 */
#include "platform/terminal/key_mapping.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(KeyMapping, KeysOfThePrograms) {
  using Kind = KeyEvent::Kind;
  static const struct {
    const char* name;
    bool is_key_code;
    std::uint32_t value;
    Kind kind;
    // Read according to kind: the character's byte, the function key's number or the
    // KeyEvent::NoCode value. The F13 row expects 0, so it also ties KeyEvent::kOther to that
    // value.
    int code;
  } cases[] = {
      {"letter", false, 's', Kind::kChar, 's'},
      {"capital", false, 'Y', Kind::kChar, 'Y'},
      {"digit", false, '7', Kind::kChar, '7'},
      {"blank", false, ' ', Kind::kChar, ' '},
      {"CR", false, '\r', Kind::kChar, 13},
      {"LF", false, '\n', Kind::kChar, 13},
      {"keypad Enter", true, KEY_ENTER, Kind::kChar, 13},
      {"BS", false, 8, Kind::kChar, 8},
      {"DEL", false, 127, Kind::kChar, 8},
      {"Backspace key", true, KEY_BACKSPACE, Kind::kChar, 8},
      {"Esc", false, 27, Kind::kChar, 27},
      {"Tab", false, '\t', Kind::kChar, 9},
      {"Ctrl-A", false, 1, Kind::kChar, 1},
      {"e acute", false, 0xE9, Kind::kChar, 130},
      {"pound sign", false, 0xA3, Kind::kChar, 156},
      {"double line", false, 0x2550, Kind::kChar, 205},
      {"F1", true, static_cast<std::uint32_t>(KEY_F(1)), Kind::kFunction, 1},
      {"F9", true, static_cast<std::uint32_t>(KEY_F(9)), Kind::kFunction, 9},
      {"F10", true, static_cast<std::uint32_t>(KEY_F(10)), Kind::kFunction, 10},
      {"F11", true, static_cast<std::uint32_t>(KEY_F(11)), Kind::kFunction, 11},
      {"F12", true, static_cast<std::uint32_t>(KEY_F(12)), Kind::kFunction, 12},
      {"F13", true, static_cast<std::uint32_t>(KEY_F(13)), Kind::kNoCode, 0},
      {"VT220 Find", true, KEY_FIND, Kind::kNoCode, KeyEvent::kHome},
      {"VT220 Select", true, KEY_SELECT, Kind::kNoCode, KeyEvent::kEnd},
      {"arrow up", true, KEY_UP, Kind::kNoCode, KeyEvent::kUp},
      {"arrow down", true, KEY_DOWN, Kind::kNoCode, KeyEvent::kDown},
      {"arrow left", true, KEY_LEFT, Kind::kNoCode, KeyEvent::kLeft},
      {"arrow right", true, KEY_RIGHT, Kind::kNoCode, KeyEvent::kRight},
      {"Home", true, KEY_HOME, Kind::kNoCode, KeyEvent::kHome},
      {"End", true, KEY_END, Kind::kNoCode, KeyEvent::kEnd},
      {"Insert", true, KEY_IC, Kind::kNoCode, KeyEvent::kInsert},
      {"Delete", true, KEY_DC, Kind::kNoCode, KeyEvent::kDelete},
      {"Page Up", true, KEY_PPAGE, Kind::kNoCode, KeyEvent::kPageUp},
      {"Page Down", true, KEY_NPAGE, Kind::kNoCode, KeyEvent::kPageDown},
      {"Shift-Tab", true, KEY_BTAB, Kind::kNoCode, KeyEvent::kBackTab},
      {"keypad top left", true, KEY_A1, Kind::kNoCode, KeyEvent::kHome},
      {"keypad bottom right", true, KEY_C3, Kind::kNoCode, KeyEvent::kPageDown},
  };
  for (const auto& c : cases) {
    auto event = key_event(c.is_key_code, c.value);
    // Must be an ASSERT, as the next two lines dereference the optional; it ends the test at the
    // first case without an event, while a failed EXPECT lets the remaining cases run.
    ASSERT_TRUE(event.has_value()) << c.name;
    EXPECT_EQ(event->kind, c.kind) << c.name;
    EXPECT_EQ(event->code, c.code) << c.name;
  }
}

TEST(KeyMapping, CharactersWithoutACodeAreNoKeys) {
  // U+0085 and U+00E3 fit in one byte, so they would catch a mapping that passed small values
  // through unchanged; U+1F600 needs more than 16 bits, so it would catch a truncated one.
  for (std::uint32_t cp : {0x20ACu, 0x00E3u, 0x4E2Du, 0x1F600u, 0x0085u}) {
    EXPECT_FALSE(key_event(false, cp).has_value()) << "U+" << std::hex << cp;
  }
}

}  // namespace
}  // namespace crew
