#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/field_changes.h"
#include "data/merge.h"

namespace crew::crewdata {

// A field's value as the tool shows it: "(empty)" for an empty one.
std::string shown_value(const std::string& value);

// A change in one line: "12 EVANS MARY, Job choices: 5 19 8 => 5 8".
std::string change_line(const FieldChange& change);

// A field that two changes changed in two ways, in one line, the three
// values named by `base`, `ours` and `theirs` ("at the export", "in
// roster.csv", "now").
std::string conflict_line(const MergeConflict& conflict, std::string_view base,
                          std::string_view ours, std::string_view theirs);

// What a change of `file` changes, in the manner of a CSV diff: a summary
// line ("EMPLFILE.INF: 2 employees changed, 1 added"; "EMPLFILE.INF:
// nothing changes"), then each record by its key (an added one "added: 80
// NEWMAN PAUL", a removed one "removed: ..."), each of its fields on a line
// below, "  Job choices: 5 19 8 => 5 8" (only the value for a record added
// or removed), a blank line between records.
std::string changes_listing(DataFile file, const std::vector<RecordChange>& records);

}  // namespace crew::crewdata
