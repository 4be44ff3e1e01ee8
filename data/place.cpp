/*
 * Builds places through one shared helper and turns them into the text a user reads. The factories
 * fix the unit and pass 0 or empty for the parts they take no argument for. text() puts unit,
 * number, field, name and words together, and the stream operator prints that same text.
 */
#include "data/place.h"

#include <ostream>
#include <utility>

namespace crew {

namespace {

Place make(Place::Unit unit, std::int64_t n, int field, std::string name, std::string words) {
  Place p;
  p.unit = unit;
  p.number = n;
  p.field = field;
  p.name = std::move(name);
  p.words = std::move(words);
  return p;
}

}  // namespace

Place Place::item(std::int64_t n, std::string words) {
  return make(Unit::kItem, n, 0, {}, std::move(words));
}
Place Place::job(std::int64_t n, std::string part, std::string words) {
  return make(Unit::kJob, n, 0, std::move(part), std::move(words));
}
Place Place::task(std::int64_t n, std::string part, std::string words) {
  return make(Unit::kTask, n, 0, std::move(part), std::move(words));
}
Place Place::field_of_list(std::int64_t n, std::string name, std::string words) {
  return make(Unit::kField, n, 0, std::move(name), std::move(words));
}
Place Place::record(std::int64_t n, int field, std::string name) {
  return make(Unit::kRecord, n, field, std::move(name), {});
}
Place Place::character(std::int64_t n, std::string words) {
  return make(Unit::kCharacter, n, 0, {}, std::move(words));
}
Place Place::force_task(std::int64_t n) { return make(Unit::kForceTask, n, 0, {}, {}); }
Place Place::row(std::int64_t n, int column, std::string name) {
  return make(Unit::kRow, n, column, std::move(name), {});
}

// Works on a copy, so this place keeps its own words. The new words replace the old ones; they are
// not joined to them.
Place Place::with_words(std::string more) const {
  Place p = *this;
  p.words = std::move(more);
  return p;
}

std::string Place::text() const {
  const std::string n = std::to_string(number);
  // The parenthesised form serves item, field, record and row; job and task put the name after a
  // comma instead, and character and force task do not show it.
  const std::string named = name.empty() ? "" : " (" + name + ")";
  std::string t;
  switch (unit) {
    case Unit::kNone:
      // Returns at once, because the colon added at the end would otherwise stand in front of
      // words that follow nothing.
      return words;
    case Unit::kItem:
      t = "item " + n + named;
      break;
    case Unit::kJob:
      t = "job " + n + (name.empty() ? "" : ", " + name);
      break;
    case Unit::kTask:
      t = "task " + n + (name.empty() ? "" : ", " + name);
      break;
    case Unit::kField:
      t = "field " + n + named;
      break;
    case Unit::kRecord:
      // Field 0 means none and is left out: number 12 with the name "Seniority" then reads "record
      // 12 (Seniority)".
      t = "record " + n + (field == 0 ? "" : ", field " + std::to_string(field)) + named;
      break;
    case Unit::kCharacter:
      t = "character " + n;
      break;
    case Unit::kForceTask:
      t = "task " + n + " of the work force";
      break;
    case Unit::kRow:
      t = "row " + n + (field == 0 ? "" : ", column " + std::to_string(field)) + named;
      break;
  }
  if (!words.empty()) t += ": " + words;
  return t;
}

std::ostream& operator<<(std::ostream& os, const Place& place) { return os << place.text(); }

}  // namespace crew
