#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace crew {

// The longest text an item, a field or a variable can hold.
inline constexpr std::size_t kMaxText = 255;

// Reads the items of a text data file (DEFAULT.INF, JOBLIST.INF, TASK.INF,
// EMPLOYEE.INF, FORCE.INF) strictly in order:
//  - Items are separated by a comma or a line end. A line end is CR LF, or a
//    bare LF or a bare CR, as other editors write them. Blanks, tabs and line
//    ends in front of an item are skipped, so empty lines carry no item; an
//    empty item is written "" or as nothing between two commas.
//  - An item that begins with a double quote runs to the next double quote on
//    its line (a missing closing quote ends it at the line end); commas inside
//    belong to the value. Anything after the closing quote up to the next comma
//    or line end is passed over.
//  - Any other item runs to the next comma or line end and loses its trailing
//    blanks and tabs.
//  - A DOS end-of-file mark (code 26) ends the file; what follows it is ignored.
//  - Bytes from 128 up are ordinary characters.
// Every fault ends the program through the standard error stop, naming the
// file and the item number (counted from 1 over the whole file).
class ItemReader {
 public:
  // Reads from `bytes`, the whole content of the file named `file_name`.
  ItemReader(std::string file_name, std::string bytes);

  // The next item as a text. "Input past end" when no item is left; "String
  // too long" when it holds more than 255 characters.
  std::string text();
  // The numeric value of the next item (numeric_value of its text).
  double number();
  // The next item as a 16-bit whole number (rounded, halves away from zero);
  // "Overflow" outside the 16-bit range.
  std::int16_t whole();

  // How many items have been read so far.
  int items_read() const { return items_read_; }
  // "item N" for the item read last, for messages.
  std::string where() const;
  const std::string& file_name() const { return file_name_; }

 private:
  std::string file_name_;
  std::string bytes_;
  std::size_t pos_ = 0;
  int items_read_ = 0;
};

// Opens the named text file for reading items: its whole content is read at
// once. A missing file ends the program with "File not found".
ItemReader open_items(Files& files, const std::string& dos_name);

}  // namespace crew
