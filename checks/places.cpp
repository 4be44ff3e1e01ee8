/*
 * Builds the short texts that say where in a data file a problem lies. The helpers nest: a
 * record's place contains a field's place, and jobs and tasks share one way of appending an
 * optional part. Numbers are printed as given, without a check.
 */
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

// An empty part adds nothing, so "job 4" stays without a trailing comma; "base wage" makes it "job
// 4, base wage".
std::string with_part(std::string place, std::string_view part) {
  if (!part.empty()) place += ", " + std::string(part);
  return place;
}

}  // namespace

// The range test must come before the lookup. Label 0 is an empty filler so that n indexes
// directly: 4 gives "item 4 (Sound)", while 0 or 11 gives only "item 11" style text.
std::string item_place(int n) {
  const bool known = n >= 1 && n < static_cast<int>(kItemLabels.size());
  return "item " + std::to_string(n) +
         (known ? " (" + std::string(kItemLabels[static_cast<std::size_t>(n)]) + ")" : "");
}

std::string job_place(int n, std::string_view part) {
  return with_part("job " + std::to_string(n), part);
}

std::string task_place(int n, std::string_view part) {
  return with_part("task " + std::to_string(n), part);
}

std::string field_place(int n) { return "field " + std::to_string(n); }

// The name is converted to UTF-8 here, so callers pass the bytes in code page 437 and must not
// convert them first.
std::string field_place(int n, std::string_view name) {
  return field_place(n) + " (" + cp437_to_utf8(name) + ")";
}

std::string record_place(std::int64_t n, int k, std::string_view name) {
  return "record " + std::to_string(n) + ", " + field_place(k, name);
}

std::string workforce_place(std::size_t i) {
  return "task " + std::to_string(i) + " of the work force";
}

}  // namespace crew::checks
