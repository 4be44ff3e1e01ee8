/*
 * Adds key and value pairs to a JSON object that the caller must have opened and must close; the
 * employee's texts are converted from code page 437 to UTF-8.
 */
#include "apps/crewrun/employee_json.h"

#include "apps/crewdata/text_codec.h"
#include "apps/crewrun/run_words.h"

namespace crew::crewrun {

void employee_json(JsonWriter& json, const Employee& e) {
  using crewdata::cp437_to_utf8;
  json.key("position");
  json.number(e.position);
  json.key("record");
  json.number(e.record);
  json.key("seniority");
  json.string(cp437_to_utf8(seniority_of(e)));
  json.key("name");
  json.string(cp437_to_utf8(trimmed(e.fields.emplname)));
  json.key("employee_number");
  json.string(cp437_to_utf8(trimmed(e.fields.emplnumber)));
}

}  // namespace crew::crewrun
