#include "explain/employee_json.h"

#include "explain/run_words.h"
#include "platform/utf8_text.h"

namespace crew::explain {

void employee_json(JsonWriter& json, const Employee& e) {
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

}  // namespace crew::explain
