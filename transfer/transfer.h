#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "workplace/data_file.h"
#include "workplace/problem.h"
#include "workplace/workplace.h"

namespace crew::transfer {

using workplace::data_file_named;
using workplace::DataFile;
using workplace::file_name;
using workplace::kDataFiles;
using workplace::Problem;
using workplace::Problems;
using workplace::Workplace;

// How a transfer between a data file and CSV ended.
enum class Outcome {
  kDone,        // written
  kRefused,     // the data have problems; nothing written
  kUnreadable,  // a file could not be read or written at all
};

struct ExportResult {
  Outcome outcome = Outcome::kDone;
  std::string csv;    // the CSV text when done
  Problems problems;  // why not, otherwise
};

// The CSV text of a data file of the workplace that `files` stands for, read
// through the programs' loaders. Refused when the programs cannot load it.
ExportResult export_csv(Files& files, DataFile file);

struct ImportResult {
  Outcome outcome = Outcome::kDone;
  std::string written;  // the DOS name written, when done
  Problems problems;    // why nothing was written
  // Problems the workplace had before and still has, in other files than the
  // one imported: they do not stop the import, but the user should know.
  Problems remaining;
};

// Replaces a data file of the workplace with the one made from `csv` (named
// `csv_name` in messages). Nothing is written when the CSV has a fault, when
// the new file would have any problem that check_workplace finds, or when it
// would give another file of the workplace a problem it did not have before.
// The file is replaced safely (written beside it and renamed over it).
ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const std::string& csv_name);

}  // namespace crew::transfer
