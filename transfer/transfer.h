#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"
#include "reading/data_file.h"
#include "reading/problem.h"
#include "reading/workplace.h"

namespace crew::transfer {

using reading::data_file_named;
using reading::DataFile;
using reading::file_name;
using reading::kDataFiles;
using reading::Problem;
using reading::Problems;
using reading::Workplace;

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
  // Problems the workplace had before and still has, in the file imported or
  // in others: they do not stop the import, but the user should know.
  Problems remaining;
};

// Replaces a data file of the workplace with the one made from `csv` (named
// `csv_name` in messages). Nothing is written when the CSV has a fault, or
// when the new file would give the workplace a problem (check_workplace) it
// did not have before; problems it had already are told in `remaining`, so
// that a file that export_csv wrote always goes back. Nothing is written over
// a symbolic link. The file is replaced safely (written beside it and renamed
// over it), after the stale temporaries of the data folders are removed.
ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const std::string& csv_name);

}  // namespace crew::transfer
