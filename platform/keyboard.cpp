/*
 * Delivers key codes from two sources: what is left of a function key's expansion text, then the
 * device. Both read_key() and read_line() draw from next_code(), so they share the pending text,
 * and an expansion begun in one can continue in the other.
 */
#include "platform/keyboard.h"

#include <stdexcept>

namespace crew {

void Keyboard::set_function_key(int n, std::string text) {
  if (n < 1 || n > 10) throw std::out_of_range("function key number");
  // The array has 11 places so that n is the index itself; place 0 is not used.
  function_keys_[static_cast<std::size_t>(n)] = std::move(text);
}

int Keyboard::read_key(bool show_cursor) { return next_code(show_cursor); }

int Keyboard::next_code(bool show_cursor) {
  for (;;) {
    if (!pending_.empty()) {
      // Through unsigned char, so that bytes above 127 give 128-255 and not negative codes.
      int code = static_cast<unsigned char>(pending_.front());
      pending_.erase(0, 1);
      last_ = KeyEvent{KeyEvent::Kind::kChar, code};
      return code;
    }
    if (before_wait_) before_wait_();
    console_.show(show_cursor);
    KeyEvent ev = device_.wait_key();
    switch (ev.kind) {
      case KeyEvent::Kind::kChar:
        last_ = KeyEvent{KeyEvent::Kind::kChar, ev.code & 0xFF};
        return ev.code & 0xFF;
      case KeyEvent::Kind::kNoCode:
        last_ = ev;
        return 0;
      case KeyEvent::Kind::kFunction:
        // The range is tested first because the code is used as an index.
        if (ev.code < 1 || ev.code > 10 ||
            function_keys_[static_cast<std::size_t>(ev.code)].empty()) {
          last_ = ev;
          return 0;
        }
        pending_ = function_keys_[static_cast<std::size_t>(ev.code)];
        break;  // deliver the expansion from the top of the loop
    }
  }
}

void Keyboard::discard_typeahead() {
  pending_.clear();
  device_.discard_pending();
}

std::string Keyboard::read_line(std::size_t max_length) {
  std::string line;
  for (;;) {
    int code = next_code(true);
    if (code == 13) {
      console_.line_end();
      return line;
    }
    if (code == 8) {
      if (!line.empty()) {
        line.pop_back();
        const Screen& s = console_.screen();
        int row = s.row();
        int col = s.column();
        // After an echo in the last column the cursor may stand in column 1 of the next row; the
        // character to erase is then at the end of the row above.
        if (col > 1) {
          --col;
        } else if (row > 1) {
          --row;
          col = kScreenColumns;
        }
        console_.locate(row, col);
        console_.put(' ');
        console_.locate(row, col);
      }
      continue;
    }
    // Drops control codes, among them the 0 of keys without a character. A full line still takes
    // Enter and Backspace, which are handled above.
    if (code < 32 || line.size() >= max_length) continue;
    line.push_back(static_cast<char>(code));
    console_.put(static_cast<std::uint8_t>(code));
  }
}

}  // namespace crew
