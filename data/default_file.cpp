/*
 * Turns the bytes of DEFAULT.INF into a table and back, and checks the colours it holds. Unlike
 * the loaders that end the program, these functions return faults as values, so the caller decides
 * what to do. Colours are checked in two stages: first that each item fits 16 bits, then that the
 * screen accepts the numbers.
 */
#include "data/default_file.h"

#include "data/item_reader.h"
#include "data/item_writer.h"
#include "data/numeric.h"

namespace crew {

namespace {

// The whole value of a colour item; nullopt beyond 16 bits.
std::optional<std::int16_t> colour_value(const std::string& item) {
  return whole16_of(numeric_value(item));
}

}  // namespace

DataResult<Defaults> read_default_file(std::string_view bytes, const std::string& file,
                                       Defaults* partial) {
  ItemReader items(file, bytes);
  Defaults d;
  const int n = read_count(items, Defaults::kItems, "items");
  for (int i = 1; i <= n; ++i) {
    std::string item = items.text();
    // A failed item is not stored, so `itemcount` tells how many were really read: a file that
    // promises 5 items and ends after 3 leaves 3.
    if (items.failed()) break;
    d.set(i, std::move(item));
    d.itemcount = static_cast<std::int16_t>(i);
  }
  // Copied before the result below moves `d` away, and done on failure too.
  if (partial != nullptr) *partial = d;
  return result_of(items, std::move(d));
}

std::string default_file_bytes(const Defaults& defaults) {
  // The same `itemcount` drives the loop, so the count line agrees with the items that follow.
  std::string out = std::to_string(defaults.itemcount) + "\r\n";
  for (int i = 1; i <= defaults.itemcount; ++i) out += quoted_item(defaults.item(i)) + "\r\n";
  return out;
}

DataResult<Colours> colour_values(const Defaults& defaults, const std::string& file) {
  // In the order of items 1 to 3, so index i names item i + 1.
  static const char* const kWhich[] = {"foreground", "background", "highlight"};
  std::int16_t value[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string& item = defaults.item(i + 1);
    std::optional<std::int16_t> v = colour_value(item);
    if (!v) return DataFault{"Overflow", file, std::string(kWhich[i]) + " colour " + item};
    value[i] = *v;
  }
  return Colours{value[0], value[1], value[2]};
}

std::optional<DataFault> screen_colours_fault(int fg, int bg) {
  if (fg < 0 || fg > 31 || bg < 0 || bg > 15) {
    return DataFault{"Illegal function call", "DEFAULT.INF",
                     "colours " + std::to_string(fg) + " on " + std::to_string(bg)};
  }
  return std::nullopt;
}

std::optional<DataFault> foreground_fault(int fg) {
  if (fg < 0 || fg > 31) {
    return DataFault{"Illegal function call", "DEFAULT.INF", "colour " + std::to_string(fg)};
  }
  return std::nullopt;
}

}  // namespace crew
