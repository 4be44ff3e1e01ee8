#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/field_table.h"
#include "data/file_names.h"
#include "history/entry.h"

namespace crew {

// The fields a change of a data file changed, record by record, in words a
// person reads (UTF-8): DEFAULT.INF by item ("item 4", "Sound"), JOBLIST.INF
// by job ("job 4", "base wage"), TASK.INF by task, EMPLOYEE.INF by field
// definition, EMPLFILE.INF by employee ("12 SMITH JOHN", and the field's name
// from `fields`; records are matched as the longest run of records left as
// they were allows, so that a record added or removed changes no other), and
// FORCE.INF as its tasks. A field that is new has the old value "", one that
// is gone the new value "". Bytes the readers cannot read are one change of
// the file as a whole. `old_bytes` or `new_bytes` nullopt: there was, or is,
// no file.
std::vector<FieldChange> field_changes(DataFile file, const std::optional<std::string>& old_bytes,
                                       const std::optional<std::string>& new_bytes,
                                       const FieldTable& fields);

}  // namespace crew
