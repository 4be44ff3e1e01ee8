/*
 * Puts changes to data records into words: single fields, merge conflicts, and the full listing of
 * what a change does to a file. Field values pass through shown_value, so an empty one reads the
 * same wherever it appears. The functions keep no state and only return strings; the listing takes
 * the order of records and fields from the vector it is given.
 */
#include "crewdata/change_lines.h"

#include <array>

namespace crew::crewdata {

namespace {

// What a file's records are called, one and more.
std::array<std::string_view, 2> unit_of(DataFile file) {
  switch (file) {
    case DataFile::kDefaults:
      return {"item", "items"};
    case DataFile::kJobList:
      return {"job", "jobs"};
    case DataFile::kTasks:
      return {"task", "tasks"};
    case DataFile::kFields:
      return {"field definition", "field definitions"};
    case DataFile::kEmployees:
      return {"employee", "employees"};
    case DataFile::kForce:
      break;
  }
  // The force needs no noun of its own, since changes_listing returns for it before the words are
  // used.
  return {"record", "records"};
}

}  // namespace

std::string shown_value(const std::string& value) { return value.empty() ? "(empty)" : value; }

std::string change_line(const FieldChange& c) {
  return c.key + ", " + c.field + ": " + shown_value(c.old_value) + " => " +
         shown_value(c.new_value);
}

std::string conflict_line(const MergeConflict& c, std::string_view base, std::string_view ours,
                          std::string_view theirs) {
  return c.key + ", " + c.field + ": " + std::string(base) + " " + shown_value(c.base) + ", " +
         std::string(ours) + " " + shown_value(c.ours) + ", " + std::string(theirs) + " " +
         shown_value(c.theirs);
}

std::string changes_listing(DataFile file, const std::vector<RecordChange>& records) {
  const auto [one, many] = unit_of(file);
  // Indexed by the number of the RecordFate, as kWords is below; a new fate, or another order of
  // them, must change both.
  int counts[3] = {0, 0, 0};
  for (const RecordChange& r : records) ++counts[static_cast<int>(r.fate)];
  std::string out(file_name(file));
  out += ":";
  if (records.empty()) return out + " nothing changes\n";
  if (file == DataFile::kForce) {
    out += " the work force changes\n";
    for (const RecordChange& r : records) {
      for (const FieldChange& c : r.fields) {
        out += "\n  " + c.field + ": " + shown_value(c.old_value) + " => " +
               shown_value(c.new_value) + "\n";
      }
    }
    return out;
  }
  static constexpr std::string_view kWords[3] = {"changed", "added", "removed"};
  bool first = true;
  for (int f = 0; f < 3; ++f) {
    if (counts[f] == 0) continue;
    // Only the first group carries the noun, in the number of its own count: 1 changed and 2 added
    // give "1 employee changed, 2 added".
    out += first ? " " : ", ";
    out += std::to_string(counts[f]);
    if (first) out += " " + std::string(counts[f] == 1 ? one : many);
    out += " " + std::string(kWords[f]);
    first = false;
  }
  out += "\n";
  for (const RecordChange& r : records) {
    out += "\n  ";
    if (r.fate != RecordFate::kChanged) out += std::string(kWords[static_cast<int>(r.fate)]) + ": ";
    out += r.key + "\n";
    for (const FieldChange& c : r.fields) {
      out += "    " + c.field + ": ";
      // A record added or removed has just one side to show, so the arrow is left to changed ones.
      switch (r.fate) {
        case RecordFate::kAdded:
          out += shown_value(c.new_value);
          break;
        case RecordFate::kRemoved:
          out += shown_value(c.old_value);
          break;
        case RecordFate::kChanged:
          out += shown_value(c.old_value) + " => " + shown_value(c.new_value);
          break;
      }
      out += "\n";
    }
  }
  return out;
}

}  // namespace crew::crewdata
