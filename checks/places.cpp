/*
 * Builds the places that problems name by handing numbers and parts on to Place. Field names come
 * from the data files in code page 437 and are converted to UTF-8 here; parts and item names are
 * passed on as they are.
 */
#include "checks/places.h"

#include "data/defaults.h"
#include "platform/utf8_text.h"

namespace crew::checks {

Place item_place(int n) {
  Place p = Place::item(n);
  p.name = std::string(default_item_name(n));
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
