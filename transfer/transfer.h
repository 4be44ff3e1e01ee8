#pragma once

#include <string>
#include <string_view>

#include "data/file_names.h"
#include "platform/files.h"
#include "reading/problem.h"
#include "reading/workplace.h"

namespace crew::transfer {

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
// The CSV text of the backup of a data file (FILE.BAK, backup_name), the old
// file a save kept: read in the file's place, as the programs would read it
// there. Refused when there is no backup, or the programs could not load it.
ExportResult export_backup_csv(Files& files, DataFile file);

struct ImportResult {
  Outcome outcome = Outcome::kDone;
  // The DOS name written: when done, and when the file was written but its
  // folder could not be flushed.
  std::string written;
  std::string backup;  // the DOS name the old file was kept under; empty when there was none
  Problems problems;   // why nothing was written
  // Problems the workplace had before and still has, in the file imported or
  // in others: they do not stop the import, but the user should know.
  Problems remaining;
};

// Replaces a data file of the workplace with the one made from `csv` (named
// `csv_name` in messages). Nothing is written when the CSV has a fault, or
// when the new file would give the workplace a problem (check_workplace) it
// did not have before; problems it had already are told in `remaining`, so
// that a file that export_csv wrote always goes back. The problems are found
// in one pass: the faults of the CSV and, as far as the cells that are right
// make a file, the problems the check finds in it, those of its entries named
// by the CSV row and column they came from ("row 5, column 3 (Seniority)"),
// in the order of the rows. Rows empty in every column are passed over.
// A data file that is a symbolic link is written through to the file it
// leads to, as every writer writes it (PosixFiles). The file is written through the
// one save (save/save.h), after the stale temporaries of the data folders are
// removed: under the workplace's lock, only over the file as the import read
// it (one changed meanwhile is refused), the old file kept first as its
// backup (backup_name: FILE.BAK) and then replaced safely; when the backup
// cannot be made, nothing is replaced.
ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const std::string& csv_name);

}  // namespace crew::transfer
