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

}  // namespace crew
