#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field_table.h"
#include "data/file_names.h"

namespace crew {

// One field of one record that a change changed, in words a person reads
// (UTF-8): the record's key ("12 SMITH JOHN", "job 4", "task 7", "item 4"),
// the field's name ("Seniority", "base wage"), its value before and after.
struct FieldChange {
  std::string key;
  std::string field;
  std::string old_value;
  std::string new_value;
  bool operator==(const FieldChange&) const = default;
};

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

// The key that names an employee's record among the changes: its seniority
// and its name as a person reads them (without the blanks that pad them,
// UTF-8), a blank between; empty when both are blank, and such a record is
// named by its number ("record 12").
std::string employee_key(std::string_view seniority, std::string_view name);

// The name the changes give field k (1..8) of EMPLFILE.INF's records: its
// name in EMPLOYEE.INF (`fields`), or "field K" when it has none.
std::string employee_field_name(const FieldTable& fields, int k);

// How a change left one record: changed, put in, or taken out.
enum class RecordFate { kChanged, kAdded, kRemoved };

// The fields of one record that a change changed, with what became of the
// record.
struct RecordChange {
  std::string key;
  RecordFate fate = RecordFate::kChanged;
  std::vector<FieldChange> fields;  // each with `key`
  bool operator==(const RecordChange&) const = default;
};

// The changes field_changes finds, in its order, grouped by record: a
// record that was not there before is kAdded, one that is not there after
// kRemoved (a file as a whole, when there was or is none). A record added or
// removed with every field blank changed nothing that can be told, and is
// not among them.
std::vector<RecordChange> record_changes(DataFile file, const std::optional<std::string>& old_bytes,
                                         const std::optional<std::string>& new_bytes,
                                         const FieldTable& fields);

}  // namespace crew
