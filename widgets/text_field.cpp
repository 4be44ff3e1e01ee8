#include "widgets/text_field.h"

#include <algorithm>

#include "widgets/screen_key.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// The dot that shows the part of a field's extent that its text leaves free.
constexpr char kFreeCell = static_cast<char>(250);

// Draws the text from `offset` and puts the cursor at `cursor`.
void draw_editing(Shell& sh, const TextField& f, const std::string& value, std::size_t offset,
                  std::size_t cursor) {
  Console& con = sh.console();
  const int extent = field_extent(f);
  con.locate(f.row, f.column);
  const RowColours c = cursor_colours(sh.fgcolor, sh.bgcolor);
  con.set_colors(c.fg, c.bg);
  con.write(fit(std::string_view(value).substr(std::min(offset, value.size())), extent));
  sh.apply_colors();
  const int at = static_cast<int>(cursor - offset);
  con.locate(f.row, f.column + std::clamp(at, 0, extent - 1));
}

// The name a message gives the field: its own, or "The field".
std::string called(const TextField& f) { return f.name.empty() ? "The field" : f.name; }

}  // namespace

int field_extent(const TextField& f) {
  const int room = kLastColumn + 1 - f.column;
  return std::max(
      1, std::min({f.width, static_cast<int>(std::min<std::size_t>(f.max_length, 255)), room}));
}

std::string refused_character(const TextField& f, unsigned char code) {
  const std::string ch =
      code == ' ' ? std::string("a blank") : "\"" + std::string(1, static_cast<char>(code)) + "\"";
  if (f.takes.empty()) return called(f) + " does not take " + ch;
  return called(f) + " takes " + f.takes + ", not " + ch;
}

std::string field_full(const TextField& f) {
  return called(f) + " holds at most " + std::to_string(f.max_length) +
         (f.max_length == 1 ? " character" : " characters") +
         (f.holds_why.empty() ? "" : ": " + f.holds_why);
}

std::string key_not_in_field(const ScreenKey& key) {
  return key_name(key) + " does nothing in a field: Enter or Tab goes on, Esc back";
}

void draw_field(Shell& sh, const TextField& field, std::string_view value) {
  const int extent = field_extent(field);
  std::string shown(value.substr(0, static_cast<std::size_t>(extent)));
  shown.resize(static_cast<std::size_t>(extent), kFreeCell);
  put_text(sh, field.row, field.column, shown, extent);
}

FieldResult edit_text(Shell& sh, const TextField& field, std::string value,
                      const std::function<void(const std::string&)>& changed) {
  const std::string before = value;
  std::size_t cursor = field.overwrite ? 0 : value.size();
  std::size_t offset = 0;
  const auto extent = static_cast<std::size_t>(field_extent(field));
  bool fresh = field.fresh;
  bool told = false;  // the message row says why the last key was refused
  for (;;) {
    if (value.size() <= extent) {
      // The whole text is in view, the cursor on its last character when
      // the text fills the field.
      offset = 0;
    } else {
      if (cursor < offset) offset = cursor;
      if (cursor >= offset + extent) offset = cursor - extent + 1;
      // Never more scrolled than the end of the text and the cursor after it
      // need: a deletion brings the beginning back.
      offset = std::min(offset, value.size() + 1 - extent);
    }
    draw_editing(sh, field, value, offset, cursor);
    const ScreenKey key = read_typed_key(sh);
    auto refuse = [&](const std::string& why) {
      show_message(sh, field.message_row, why, true);
      told = true;
    };
    // The text `candidate` in place of the value, when the field takes it. A
    // deletion from a text the field refuses already is taken, so that such a
    // text can be mended.
    auto take = [&](std::string candidate, std::size_t at, bool deletion = false) {
      if (field.refuses && !(deletion && !field.refuses(value).empty())) {
        if (const std::string why = field.refuses(candidate); !why.empty()) {
          refuse(why);
          return;
        }
      }
      value = std::move(candidate);
      cursor = at;
      if (changed) changed(value);
    };
    const bool typed = key.is_typed();
    const bool was_fresh = std::exchange(fresh, false);
    if (key.is_enter()) return {FieldEnd::kEnter, value, value};
    if (key.is_tab()) return {FieldEnd::kTab, value, value};
    if (key.is(KeyEvent::kBackTab)) return {FieldEnd::kBackTab, value, value};
    if (key.is(KeyEvent::kUp)) return {FieldEnd::kUp, value, value};
    if (key.is(KeyEvent::kDown)) return {FieldEnd::kDown, value, value};
    if (key.is_esc()) {
      draw_field(sh, field, before);
      return {FieldEnd::kEsc, before, value};
    }
    if (std::exchange(told, false)) {
      // The message has been seen: the screen's own line comes back.
      if (changed) {
        changed(value);
      } else {
        sh.eb(field.message_row);
      }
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
      if (cursor > 0) take(std::string(value).erase(cursor - 1, 1), cursor - 1, true);
    } else if (key.is(KeyEvent::kDelete)) {
      if (cursor < value.size()) take(std::string(value).erase(cursor, 1), cursor, true);
    } else if (typed) {
      const auto ch = static_cast<unsigned char>(key.code);
      const char c = static_cast<char>(ch);
      if (field.accepts && !field.accepts(ch)) {
        refuse(refused_character(field, ch));
      } else if (was_fresh) {
        take(std::string(1, c), field.overwrite ? 0 : 1);
      } else if (field.overwrite && cursor < value.size()) {
        std::string candidate = value;
        candidate[cursor] = c;
        take(std::move(candidate), std::min(cursor + 1, field.max_length - 1));
      } else if (value.size() >= field.max_length) {
        refuse(field_full(field));
      } else {
        std::string candidate = value;
        candidate.insert(cursor, 1, c);
        std::size_t at = cursor + 1;
        if (field.overwrite) at = std::min(at, field.max_length - 1);
        take(std::move(candidate), at);
      }
    } else {
      refuse(key_not_in_field(key));
    }
  }
}

}  // namespace crew
