#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crew::explain {

// Writes JSON text, indented by two blanks a level. Strings are given in
// UTF-8 and escaped as JSON requires. Inside an object every value follows a
// key().
class JsonWriter {
 public:
  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view name);
  void string(std::string_view utf8);
  void number(long long n);
  // A number in its shortest form that reads back the same (5, 2.5, 1e+20).
  void real(double v);
  // A number with `decimals` digits after the point (money: 2).
  void number(double v, int decimals);
  void boolean(bool b);
  void null();

  // The text written, ended by a line end once the outermost value is closed.
  const std::string& text() const { return out_; }

 private:
  void value_start();
  void quoted(std::string_view utf8);
  void close(char bracket);
  void newline();

  std::string out_;
  struct Level {
    bool empty = true;
  };
  std::vector<Level> levels_;
  bool after_key_ = false;
};

}  // namespace crew::explain
