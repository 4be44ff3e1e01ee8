#include "widgets/text_field.h"

#include <algorithm>

#include "widgets/screen_key.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

int shown_width(const TextField& f) { return std::min(f.width, kLastColumn + 1 - f.column); }

// Draws the text from `offset` and puts the cursor at `cursor`.
void draw_editing(Shell& sh, const TextField& f, const std::string& value, std::size_t offset,
                  std::size_t cursor) {
  Console& con = sh.console();
  const int width = shown_width(f);
  con.locate(f.row, f.column);
  const RowColours c = cursor_colours(sh.fgcolor, sh.bgcolor);
  con.set_colors(c.fg, c.bg);
  con.write(fit(std::string_view(value).substr(std::min(offset, value.size())), width));
  sh.apply_colors();
  const int at = static_cast<int>(cursor - offset);
  con.locate(f.row, f.column + std::clamp(at, 0, width - 1));
}

}  // namespace

void draw_field(Shell& sh, const TextField& field, std::string_view value) {
  put_text(sh, field.row, field.column, value, shown_width(field));
}

FieldResult edit_text(Shell& sh, const TextField& field, std::string value,
                      const std::function<void(const std::string&)>& changed) {
  const std::string before = value;
  if (value.size() > field.max_length) value.resize(field.max_length);
  std::size_t cursor = field.overwrite ? 0 : value.size();
  std::size_t offset = 0;
  const auto width = static_cast<std::size_t>(std::max(shown_width(field), 1));
  for (;;) {
    if (cursor < offset) offset = cursor;
    if (cursor >= offset + width) offset = cursor - width + 1;
    // A field as wide as its text keeps it all in view, the cursor on the
    // last character when it is full.
    if (field.max_length <= width) offset = 0;
    draw_editing(sh, field, value, offset, cursor);
    const ScreenKey key = read_typed_key(sh);
    bool edited = false;
    if (key.is_enter()) return {FieldEnd::kEnter, value, value};
    if (key.is_tab()) return {FieldEnd::kTab, value, value};
    if (key.is(KeyEvent::kBackTab)) return {FieldEnd::kBackTab, value, value};
    if (key.is(KeyEvent::kUp)) return {FieldEnd::kUp, value, value};
    if (key.is(KeyEvent::kDown)) return {FieldEnd::kDown, value, value};
    if (key.is_esc()) {
      draw_field(sh, field, before);
      return {FieldEnd::kEsc, before, value};
    }
    if (key.is(KeyEvent::kLeft)) {
      if (cursor > 0) --cursor;
    } else if (key.is(KeyEvent::kRight)) {
      if (cursor < value.size()) ++cursor;
    } else if (key.is(KeyEvent::kHome)) {
      cursor = 0;
    } else if (key.is(KeyEvent::kEnd)) {
      cursor = value.size();
    } else if (field.read_only &&
               (key.is_backspace() || key.is(KeyEvent::kDelete) || key.is_typed())) {
      sh.errtune();
    } else if (key.is_backspace()) {
      if (cursor > 0) {
        value.erase(--cursor, 1);
        edited = true;
      }
    } else if (key.is(KeyEvent::kDelete)) {
      if (cursor < value.size()) {
        value.erase(cursor, 1);
        edited = true;
      }
    } else if (key.is_typed()) {
      const auto ch = static_cast<unsigned char>(key.code);
      if (field.accepts && !field.accepts(ch)) {
        sh.errtune();
      } else if (field.overwrite && cursor < value.size()) {
        value[cursor] = static_cast<char>(ch);
        cursor = std::min(cursor + 1, field.max_length - 1);
        edited = true;
      } else if (value.size() >= field.max_length) {
        sh.errtune();
      } else {
        value.insert(cursor++, 1, static_cast<char>(ch));
        if (field.overwrite) cursor = std::min(cursor, field.max_length - 1);
        edited = true;
      }
    } else {
      sh.errtune();
    }
    if (edited && changed) changed(value);
  }
}

}  // namespace crew
