#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/key_device.h"

namespace crew {

// The keyboard as the programs see it: single character codes, function-key
// expansion texts delivered as if typed, type-ahead discarding, and the line
// input of the work-force entry. Shows the console before every wait, and
// first does what before_each_wait() asked (the printer hands on what it
// holds).
class Keyboard {
 public:
  Keyboard(KeyDevice& device, Console& console) : device_(device), console_(console) {}
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // What to do before every wait for a key, before the console is shown.
  void before_each_wait(std::function<void()> action) { before_wait_ = std::move(action); }

  // Gives function key n (1-10) its expansion text; an empty text makes the
  // key deliver code 0.
  void set_function_key(int n, std::string text);

  // Returns the next character code (0-255): the rest of a pending expansion
  // text first, else a new keystroke. Keys without a character code give 0.
  // The screen is shown first, with the cursor when `show_cursor` is true.
  int read_key(bool show_cursor = false);

  // The keystroke that gave the code read_key() returned last: a kNoCode
  // event names the key (an arrow, PgUp ...), a function key with an empty
  // expansion text is a kFunction event, and every other code (a character of
  // an expansion text too) is a kChar event of that code.
  const KeyEvent& last_key() const { return last_; }

  // Throws away every waiting keystroke and what is left of an expansion text.
  void discard_typeahead();

  // Reads one line at the cursor with echo, a visible cursor and Backspace
  // editing, ended by Enter (which is not part of the result, and moves the
  // cursor to the next row). At most `max_length` characters are accepted.
  std::string read_line(std::size_t max_length = 255);

 private:
  int next_code(bool show_cursor);

  KeyDevice& device_;
  Console& console_;
  std::array<std::string, 11> function_keys_{};
  std::string pending_;
  KeyEvent last_;
  std::function<void()> before_wait_;
};

}  // namespace crew
