#pragma once

#include <functional>
#include <string>

#include "shell/shell.h"

namespace crew {

// Where a text field stands and what it takes.
struct TextField {
  int row = 1;
  int column = 1;
  int width = 1;               // columns shown; a longer text scrolls inside them
  std::size_t max_length = 1;  // the most characters it holds
  // The characters it takes (codes 32 and up); nullptr takes every one. A
  // character it does not take sounds the error tune.
  std::function<bool(unsigned char)> accepts;
  // A character typed replaces the one under the cursor, and the cursor
  // starts on the first character (a one-character choice such as a shift).
  bool overwrite = false;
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

// Edits `value` in the field, drawn in the cursor's colours with the cursor
// visible. Every key with a character types it, letters and "m" included; a
// character beyond max_length, or one the field does not take, sounds the
// error tune. Backspace and Delete remove, the arrows left and right, Home and
// End move in the text. After each change `changed` (when given) runs with
// the text, so that a screen can show what it means as it is typed; the
// field is drawn again after it. Keys typed ahead are kept.
FieldResult edit_text(Shell& sh, const TextField& field, std::string value,
                      const std::function<void(const std::string&)>& changed = {});

// Draws `value` in the field's place, in the screen's colours (not being
// edited), cut to its width.
void draw_field(Shell& sh, const TextField& field, std::string_view value);

}  // namespace crew
