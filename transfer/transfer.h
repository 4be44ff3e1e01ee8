#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field_changes.h"
#include "data/file_names.h"
#include "data/merge.h"
#include "history/entry.h"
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
  // When done: the data file's name and its bytes as read (nullopt when
  // there was no file), the base of an import of the CSV (import_base.h).
  std::string dos_name;
  std::optional<std::string> bytes;
};

// The CSV text of a data file of the workplace that `files` stands for, read
// through the programs' loaders. Refused when the programs cannot load it.
ExportResult export_csv(Files& files, DataFile file);
// The CSV text of the backup of a data file (FILE.BAK, backup_name), the old
// file a save kept: read in the file's place, as the programs would read it
// there. Refused when there is no backup, or the programs could not load it.
ExportResult export_backup_csv(Files& files, DataFile file);

// What an import is asked to do.
struct ImportRequest {
  std::string csv_name;  // the CSV file's name in messages ("roster.csv")
  // The CSV file as a host path, by which its export is found; empty for
  // one read from standard input, which has no export.
  std::string csv_path;
  // Write the file the CSV makes as it is, in place of merging.
  bool replace = false;
  // Tell what the import would change, and write nothing.
  bool dry_run = false;
};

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
  // The export the CSV was made from, when its base is known; otherwise why
  // not ("" when the history holds no export of it).
  std::optional<HistoryEntry> base;
  std::string no_base;
  // What the import changes (or, refused or asked for a dry run, would
  // change) in the file as it is, record by record.
  std::vector<RecordChange> changes;
  // The fields the spreadsheet and the file changed in two ways since the
  // export (base, ours the spreadsheet, theirs the file now): nothing
  // written.
  std::vector<MergeConflict> conflicts;
  // With `replace`: the records are written in the order of the rows, not
  // of the file.
  bool reordered = false;
  // Done, but nothing written: the file is already what the import makes
  // (or a dry run was asked for).
  bool unchanged = false;
};

// Brings the changes of a CSV file into a data file of the workplace. The
// file the CSV makes is checked first: nothing is written when the CSV has a
// fault, or when the new file would give the workplace a problem
// (check_workplace) it did not have before; problems it had already are told
// in `remaining`, so that a file that export_csv wrote always goes back. The
// problems are found in one pass: the faults of the CSV and, as far as the
// cells that are right make a file, the problems the check finds in it,
// those of its entries named by the CSV row and column they came from ("row
// 5, column 3 (Seniority)"), in the order of the rows. Rows empty in every
// column are passed over.
//
// Then only what the spreadsheet changed is laid onto the file as it is
// (merge_import): since its export, when the history records one
// (find_import_base), else since the file as it is now, so that its records'
// order stays whatever the order of the rows; a field the file changed too
// since the export, in another way, is a conflict and nothing is written. A
// merged file that would give the workplace a new problem is refused too,
// named by the file's place. With `replace`, the file the CSV makes is
// written as it is. A file that would not change is not written.
//
// A data file that is a symbolic link is written through to the file it
// leads to, as every writer writes it (PosixFiles). The file is written through the
// one save (save/save.h), after the stale temporaries of the data folders are
// removed: under the workplace's lock, only over the file as the import read
// it (one changed meanwhile is refused), the old file kept first as its
// backup (backup_name: FILE.BAK) and then replaced safely; when the backup
// cannot be made, nothing is replaced.
ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const ImportRequest& request);
// The same, for a CSV file named `csv_name` that has no export.
ImportResult import_csv(Files& files, DataFile file, std::string_view csv,
                        const std::string& csv_name);

}  // namespace crew::transfer
