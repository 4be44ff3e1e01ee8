#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/data_fault.h"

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
// The first rule the bytes break is kept as the reader's fault, naming the
// file and the item number (counted from 1 over the whole file); from then on
// every read gives an empty text or 0, so a reader of a whole file reads on
// and looks at fault() once at the end.
class ItemReader {
 public:
  // Reads from `bytes`, the whole content of the file named `file_name`.
  ItemReader(std::string file_name, std::string_view bytes);

  // The next item as a text. Faults: "Input past end" when no item is left;
  // "String too long" when it holds more than 255 characters.
  std::string text();
  // The numeric value of the next item (numeric_value of its text).
  double number();
  // The next item as a 16-bit whole number (rounded, halves away from zero);
  // the fault "Overflow" outside the 16-bit range.
  std::int16_t whole();

  // Keeps `error` as the fault at the item read last, with `detail` after the
  // item's number ("item 1: 11 items"), unless a fault is kept already.
  void fail(std::string error, std::string_view detail = {});

  // The first fault met, or nullopt.
  const std::optional<DataFault>& fault() const { return fault_; }
  bool failed() const { return fault_.has_value(); }

  // How many items have been read so far.
  int items_read() const { return items_read_; }
  // "item N" for the item read last, for messages.
  Place where() const;
  const std::string& file_name() const { return file_name_; }

 private:
  std::string file_name_;
  std::string bytes_;
  std::size_t pos_ = 0;
  int items_read_ = 0;
  std::optional<DataFault> fault_;
};

// The count that opens a text data file, read from `items`: outside 0 to
// `most` it is the fault "Subscript out of range" ("item 1: 11 items") and
// the count read is 0.
int read_count(ItemReader& items, int most, const char* what);

// Ends a reader of a whole file: its table when the bytes broke no rule,
// else the first fault.
template <typename T>
DataResult<T> result_of(const ItemReader& items, T table) {
  if (items.fault()) return *items.fault();
  return table;
}

}  // namespace crew
