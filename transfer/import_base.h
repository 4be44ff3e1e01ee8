#pragma once

#include <optional>
#include <string>

#include "data/file_names.h"
#include "history/entry.h"
#include "platform/files.h"

namespace crew::transfer {

// The base of an import: the state of a data file that a CSV file was made
// from, which its export records in the workplace's history.

// Records in the history beside `dos_name` (the data file's name) that the
// CSV file `csv_path` (a host path) was made from the file's `bytes`: an
// entry "exported to NAME.csv" of the file, with its hash before and after
// alike, the bytes kept, and the CSV's path as its fact "csv". The entry
// as written.
Result<HistoryEntry, FileFault> record_export(Files& files, const std::string& dos_name,
                                              DataFile file, const std::string& bytes,
                                              const std::string& csv_path);

struct ImportBase {
  HistoryEntry entry;  // the export's
  std::string bytes;   // the file as it was exported
};

// The base of an import of `csv_path` into `file` (its name `dos_name`): the
// latest export of the file to that path, or failing one, to a CSV file of
// the same name elsewhere (a file moved or mailed). nullopt when the history
// holds none; the reason, when one is recorded but its bytes are not kept
// whole or the history cannot be read.
Result<std::optional<ImportBase>, std::string> find_import_base(Files& files,
                                                                const std::string& dos_name,
                                                                DataFile file,
                                                                const std::string& csv_path);

}  // namespace crew::transfer
