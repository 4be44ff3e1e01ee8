#include "checks/places.h"

#include <array>

#include "platform/utf8_text.h"

namespace crew::checks {

namespace {

// What each item of DEFAULT.INF sets.
constexpr std::array<std::string_view, 11> kItemLabels = {"",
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

}  // namespace

Place item_place(int n) {
  const bool known = n >= 1 && n < static_cast<int>(kItemLabels.size());
  Place p = Place::item(n);
  if (known) p.name = std::string(kItemLabels[static_cast<std::size_t>(n)]);
  return p;
}

Place job_place(int n, std::string_view part) { return Place::job(n, std::string(part)); }

Place task_place(int n, std::string_view part) { return Place::task(n, std::string(part)); }

Place field_place(int n) { return Place::field_of_list(n); }

Place field_place(int n, std::string_view name) {
  return Place::field_of_list(n, cp437_to_utf8(name));
}

Place record_place(std::int64_t n, int k, std::string_view name) {
  return Place::record(n, k, cp437_to_utf8(name));
}

Place workforce_place(std::size_t i) { return Place::force_task(static_cast<std::int64_t>(i)); }

}  // namespace crew::checks
