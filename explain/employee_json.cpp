/*
 * Adds an employee's members to a JSON object that the caller has opened and closes itself,
 * turning code page 437 text into UTF-8 for the name and number.
 */
#include "explain/employee_json.h"

#include "data/numeric.h"
#include "explain/run_words.h"
#include "platform/utf8_text.h"

namespace crew::explain {

void employee_json(JsonWriter& json, const Employee& e) {
  json.key("position");
  json.number(e.position);
  json.key("record");
  json.number(e.record);
  json.key("seniority");
  seniority_json(json, e);
  json.key("name");
  json.string(cp437_to_utf8(trimmed(e.fields.emplname)));
  json.key("employee_number");
  json.string(cp437_to_utf8(trimmed(e.fields.emplnumber)));
}

void seniority_json(JsonWriter& json, const Employee& e) {
  const std::string s = seniority_of(e);
  if (s.empty()) {
    // Null keeps a blank seniority apart from a real 0.
    json.null();
  } else {
    json.real(numeric_value(s));
  }
}

}  // namespace crew::explain
