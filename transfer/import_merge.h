#pragma once

#include <optional>
#include <string>

#include "data/field_table.h"
#include "data/file_names.h"
#include "data/merge.h"

namespace crew::transfer {

// How an import lays a spreadsheet's change onto a data file.

// The file a spreadsheet made (`made`, its records in the order of its rows)
// with its records in the order of `order_of`, the file it is compared with:
// for EMPLFILE.INF, each record that stands for an employee of `order_of`
// (match_employees) takes that employee's place, with the bytes after field
// 8, which no CSV column holds, of that employee's record; the records of
// employees new to it follow in the order of the rows. So a spreadsheet's
// rows sorted at will change nothing. Other files as they are, their rows
// being put in the order of their numbers as they are read (CsvSheet).
// Without `keep_rest`, the records are only put in order, as they are.
std::string in_file_order(DataFile file, const std::string& made,
                          const std::optional<std::string>& order_of, const FieldTable& fields,
                          bool keep_rest = true);

// The changes a spreadsheet made since `base`, the file it was exported
// from, laid onto `now`, the file as it is: merge_changes of base, the
// spreadsheet's file (in_file_order of the base) and now. For EMPLFILE.INF,
// whose records have no numbers of their own, the employees the spreadsheet
// took out are taken out first and its changed and new records laid on
// after, so that each record is paired with its own employee's however the
// rows were sorted, added or removed.
Merge merge_import(DataFile file, const std::optional<std::string>& base, const std::string& made,
                   const std::optional<std::string>& now, const FieldTable& fields);

}  // namespace crew::transfer
