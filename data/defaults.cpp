/*
 * Holds the numbered default items behind a range check and works out the names under which data
 * files may be saved.
 */
#include "data/defaults.h"

#include <algorithm>

#include <utility>

#include "platform/fatal_stop.h"

namespace crew {

const std::string& Defaults::item(int n) const {
  if (n < 1 || n > kItems)
    fatal_stop("Subscript out of range", "DEFAULT.INF", "item " + std::to_string(n));
  // The array has one element more than there are items, so n is used directly and element 0 stays
  // unused.
  return items_[static_cast<std::size_t>(n)];
}

void Defaults::set(int n, std::string value) {
  if (n < 1 || n > kItems)
    fatal_stop("Subscript out of range", "DEFAULT.INF", "item " + std::to_string(n));
  items_[static_cast<std::size_t>(n)] = std::move(value);
}

std::vector<std::string> saved_file_names(const Defaults& defaults) {
  static constexpr const char* kFiles[] = {"DEFAULT.INF",  "JOBLIST.INF",  "TASK.INF",
                                           "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"};
  std::vector<std::string> names;
  for (const std::string& folder :
       {std::string(), defaults.data_drive(), defaults.data_drive() + defaults.data_subdirectory()}) {
    for (const char* file : kFiles) {
      std::string name = folder + file;
      // Folders can coincide: with drive "B:" and no subdirectory the last two are equal, giving
      // 12 names, not 18.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

}  // namespace crew
