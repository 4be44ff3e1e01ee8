/*
 * Keeps the ten items in an array of eleven, so that an item's number is its index. Slot 0 is
 * never reached, as both accessors stop the program for a number outside 1 to 10 before they
 * index.
 */
#include "data/defaults.h"

#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

const std::string& Defaults::item(int n) const {
  if (n < 1 || n > kItems)
    fatal_stop("Subscript out of range", "DEFAULT.INF", "item " + std::to_string(n));
  return items_[static_cast<std::size_t>(n)];
}

void Defaults::set(int n, std::string value) {
  if (n < 1 || n > kItems)
    fatal_stop("Subscript out of range", "DEFAULT.INF", "item " + std::to_string(n));
  items_[static_cast<std::size_t>(n)] = std::move(value);
}

std::string_view default_item_name(int n) {
  static constexpr std::array<std::string_view, Defaults::kItems + 1> kNames = {
      "",
      "Foreground Color",
      "Background Color",
      "High Light Color",
      "Sound",
      "Drive for Program",
      "Subdirectory for Program",
      "Drive for Data",
      "Subdirectory for Data",
      "Type Ahead",
      "not used"};
  // Unlike the accessors, an unknown number stops nothing here.
  if (n < 1 || n > Defaults::kItems) return {};
  return kNames[static_cast<std::size_t>(n)];
}

}  // namespace crew
