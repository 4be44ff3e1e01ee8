#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/field_table.h"
#include "data/file_names.h"

namespace crew {

// A field that two changes of one file changed in two ways, in words a
// person reads (UTF-8): the record's key and the field's name as
// field_changes names them, and the three values.
struct MergeConflict {
  std::string key;
  std::string field;
  std::string base;
  std::string ours;
  std::string theirs;
  bool operator==(const MergeConflict&) const = default;
};

struct Merge {
  // The file with both changes, in the data tool's layout; nullopt when a
  // field conflicts (or a side cannot be read and the changes do not leave
  // one side as it was).
  std::optional<std::string> bytes;
  std::vector<MergeConflict> conflicts;
};

// What a merge does with a field both changes changed in two ways.
enum class OnConflict {
  kRefuse,      // no bytes: the conflicts are the answer
  kKeepTheirs,  // the bytes with theirs in every field that conflicts, each named
};

// Both changes of the file `base`, ours and theirs, made one, field by field:
// a field one side changed takes that side's value; a field both changed
// alike takes it; a field both changed in two ways is a conflict. Records are
// the file's own: DEFAULT.INF's items, JOBLIST.INF's jobs, TASK.INF's tasks
// and EMPLOYEE.INF's field definitions by their place, EMPLFILE.INF's
// employees as match_records pairs them (a record one side took out is taken
// out, unless the other changed it; records one side put in are put in,
// ours after theirs), FORCE.INF's work force as a whole. `fields` lays out
// EMPLFILE.INF's records. nullopt: there was, or is, no file. With
// kKeepTheirs every conflict (a field, a record, or the file as a whole when
// a side cannot be read) keeps theirs and is named, and the bytes are made
// all the same: ours applied wherever theirs left it as it was.
Merge merge_changes(DataFile file, const std::optional<std::string>& base,
                    const std::optional<std::string>& ours,
                    const std::optional<std::string>& theirs, const FieldTable& fields,
                    OnConflict on_conflict = OnConflict::kRefuse);

}  // namespace crew
