#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace crew {

// Where in a data file (or in a sheet of CSV) a fault or a problem sits, as
// values, so that a program can go to the place without reading a message:
// the unit and its number (item 7, job 4, record 12, row 5 ...), a field of
// it by number and name (field 3 "Seniority", column 2, the job's "base
// wage"), and any words that say more ("shift 9", "24 positions"). text() is
// the place as the user reads it, in the message of a standard error stop or
// a problem's line.
struct Place {
  enum class Unit {
    kNone,       // no numbered place: the words alone ("501 records, more than 500")
    kItem,       // "item 7", "item 4 (Sound)"
    kJob,        // "job 4", "job 4, base wage"
    kTask,       // "task 4", "task 4, staffing code"
    kField,      // "field 3", "field 3 (Seniority)" (of EMPLOYEE.INF)
    kRecord,     // "record 12, field 3 (Seniority)" (of EMPLFILE.INF)
    kCharacter,  // "character 3" (of FORCE.INF's work force)
    kForceTask,  // "task 2 of the work force"
    kRow,        // "row 5", "row 5, column 2 (Seniority)" (of a CSV sheet)
  };

  Unit unit = Unit::kNone;
  std::int64_t number = 0;
  // The field of a record, the column of a row, or the group of a task's
  // staffing code (from 1); 0 for none. A task's group is not in text().
  int field = 0;
  // The field's or column's name, the part of an entry ("base wage"), or the
  // label of an item ("Sound"); empty for none.
  std::string name;
  // Words that say more, after a colon ("shift 9"), or alone for kNone.
  std::string words;

  Place() = default;
  // A place of words alone.
  Place(std::string words_alone) : words(std::move(words_alone)) {}  // NOLINT: implicit
  Place(const char* words_alone) : words(words_alone) {}             // NOLINT: implicit

  static Place item(std::int64_t n, std::string words = {});
  static Place job(std::int64_t n, std::string part = {}, std::string words = {});
  static Place task(std::int64_t n, std::string part = {}, std::string words = {});
  static Place field_of_list(std::int64_t n, std::string name = {}, std::string words = {});
  static Place record(std::int64_t n, int field = 0, std::string name = {});
  static Place character(std::int64_t n, std::string words = {});
  static Place force_task(std::int64_t n);
  static Place row(std::int64_t n, int column = 0, std::string name = {});

  // The same place with words after it.
  Place with_words(std::string more) const;

  // "item 1: 11 items", "record 12, field 3 (Seniority)", "row 5, column 2".
  std::string text() const;

  bool empty() const { return unit == Unit::kNone && words.empty(); }
  auto operator<=>(const Place&) const = default;
  bool operator==(const Place&) const = default;
  // A place is the place its text says, for comparing with what a user reads.
  bool operator==(std::string_view text_of_place) const { return text() == text_of_place; }
  bool operator==(const std::string& text_of_place) const { return text() == text_of_place; }
  bool operator==(const char* text_of_place) const { return text() == text_of_place; }
};

// The place's text, for a test's message.
std::ostream& operator<<(std::ostream& os, const Place& place);

}  // namespace crew
