#pragma once

#include <functional>
#include <string>

#include "shell/shell.h"
#include "widgets/screen_key.h"

namespace crew {

// Where a text field stands and what it takes.
struct TextField {
  int row = 1;
  int column = 1;
  int width = 1;  // columns shown; a longer text scrolls inside them
  // The most characters it holds; a longer text it was given stays as it
  // is, and only shorter by a key.
  std::size_t max_length = 1;
  // The characters it takes (codes 32 and up); nullptr takes every one.
  std::function<bool(unsigned char)> accepts = nullptr;
  // A character typed replaces the one under the cursor, and the cursor
  // starts on the first character (a one-character choice such as a shift).
  bool overwrite = false;
  // What the field is called and, in words, the characters it takes
  // ("Base wage", "digits and a decimal point"), for the line that says why
  // a key was refused.
  std::string name = {};
  std::string takes = {};
  // Why it holds no more than max_length characters, when a report is why
  // ("the job list prints no more").
  std::string holds_why = {};
  // Why the text that a key would make cannot stand in the field (a job
  // number that no character holds, a shift named twice); empty when it can.
  // Such a key is refused, the text staying as it was.
  std::function<std::string(const std::string&)> refuses = nullptr;
  // The first character typed, before any other key, replaces the whole
  // text: a value typed anew, as a colour's number.
  bool fresh = false;
  // The row that says why a key was refused.
  int message_row = 24;
  // Shown and moved through, but every change (a character, Backspace,
  // Delete) sounds the error tune: a form opened to look at only.
  bool read_only = false;
};

// How the editing of a field ended.
enum class FieldEnd {
  kEnter,    // Enter: the text typed
  kTab,      // Tab: the text typed, and on to the next field
  kBackTab,  // Shift-Tab: the text typed, and back to the field before
  kUp,       // arrow up: the text typed, and the field above
  kDown,     // arrow down: the text typed, and the field below
  kEsc,      // Esc: the text as it was before
};

struct FieldResult {
  FieldEnd end = FieldEnd::kEnter;
  std::string value;  // for Esc the text as it was before
  std::string typed;  // the text as it stood when the field ended
};

// The columns a field shows: its width, no more than it holds, and never
// into column 80.
int field_extent(const TextField& field);

// Edits `value` in the field, drawn in the cursor's colours with the cursor
// visible. Every key with a character types it, letters and "m" included.
// Backspace and Delete remove, the arrows left and right, Home and End move
// in the text. A key the field does not take (a character it does not take,
// one beyond max_length, a text it refuses, a key that does nothing in a
// field) changes nothing: the error tune sounds and the message row says
// why, until the next key. After each change, and at the key after such a
// message, `changed` (when given) runs with the text, so that a screen can
// show what it means as it is typed (and its own line on the message row
// again); the field is drawn again after it. Keys typed ahead are kept.
FieldResult edit_text(Shell& sh, const TextField& field, std::string value,
                      const std::function<void(const std::string&)>& changed = {});

// Draws `value` in the field's place, in the screen's colours (not being
// edited): its text cut to the field's extent, the rest of the extent shown
// as dots so that an empty field can be seen.
void draw_field(Shell& sh, const TextField& field, std::string_view value);

// Why a key was refused in `field`, for its message row: a character it
// does not take, a character more than it holds, a key it has no use for.
std::string refused_character(const TextField& field, unsigned char code);
std::string field_full(const TextField& field);
std::string key_not_in_field(const ScreenKey& key);

}  // namespace crew
