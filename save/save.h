#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/field_table.h"
#include "platform/files.h"
#include "platform/kept_file.h"

namespace crew {

// The one way a data file of a workplace is written, whoever writes it
// (SCHEDULE's editors, CREWSET's work-force entry, the data tool's import and
// init): under the workplace's lock and the file's own lock file, only over
// the file that was read, with the old file kept as its backup, the change
// recorded in the workplace's history, replaced safely and the folder
// flushed. A data file never changes without its record: a history that
// cannot be written refuses the save.

enum class SaveOutcome {
  kSaved,
  kChanged,  // another program changed the file since it was read: nothing written
  kLocked,   // another program holds the workplace's lock or the file's: nothing written
  kFailed,   // a fault of the file system (see SaveResult)
};

// Where a save stopped.
enum class SaveStage {
  kLock,     // the workplace's lock or the file's
  kCheck,    // reading the file again to see it is the one that was read
  kBackup,   // keeping the old file as its backup
  kHistory,  // recording the change in the history
  kReplace,  // replacing the file
  kFlush,    // flushing the folder, the file replaced
  kDone,
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::kSaved;
  SaveStage stage = SaveStage::kDone;
  // The file saved, or the one the save stopped at.
  std::string dos_name;
  // What happened, in a line for the screen's message row: "Saved
  // FORCE.INF (the old one is FORCE.BAK)", or why nothing was saved.
  std::string message;
  // The DOS name the old file was kept under; empty when there was none.
  std::string backup;
  // kFailed: the fault. Nothing was replaced, except when `written` says so.
  std::optional<FileFault> fault;
  // kFailed after the file was replaced: the folder could not be flushed, so
  // the new file may not survive a power loss.
  bool written = false;
  // The history's entry of the change; 0 when none was made.
  std::int64_t entry = 0;

  bool saved() const { return outcome == SaveOutcome::kSaved; }
};

// What the history says of a change, and what it may need to say it.
struct SaveCause {
  SaveCause(std::string why) : words(std::move(why)) {}  // NOLINT: implicit
  SaveCause(const char* why) : words(why) {}             // NOLINT: implicit
  SaveCause(std::string why, FieldTable employee_fields)
      : words(std::move(why)), fields(std::move(employee_fields)) {}
  std::string words;  // "employees edited in SCHEDULE", "imported from roster.csv" ...
  // EMPLOYEE.INF's fields, which name EMPLFILE.INF's, when the writer holds
  // them; otherwise the history reads them.
  std::optional<FieldTable> fields;
};

// The workplace's lock, which every writer holds while it writes (it keeps
// out only writers that ask for it): the advisory lock of the folder that
// holds `dos_name`. While another writer holds it, waits up to a second; then
// the fault is "File already open".
Result<std::unique_ptr<FolderLock>, FileFault> lock_workplace(Files& files,
                                                              std::string_view dos_name);

// Saves `bytes` as the kept file, for `cause` (what the history says of the
// change: "employees edited in SCHEDULE", "imported from roster.csv" ...), in
// this order: takes the workplace's lock and the file's lock file (held by
// this process already when an editor took it; another's is named in the
// message); makes sure the file on disk is still the one that was read (no
// file when there was none, else the same bytes and stamp); keeps the old
// bytes as the file's backup (backup_name) when there was a file; records the
// change in the history; replaces the file safely; flushes the folder.
// Nothing is written when a lock or the check fails, and a fault before the
// replacement leaves the file as it was (a fault of the replacement after the
// record is recorded too). When the file was replaced, `kept` holds the new
// bytes and stamp, so that the next save checks against them.
SaveResult save_kept_file(Files& files, KeptFile& kept, std::string_view bytes,
                          const SaveCause& cause);

// A file of a new workplace.
struct NewFileBytes {
  std::string dos_name;
  std::string bytes;
};

// Saves the files of a new workplace, none of which may be there yet: under
// one lock, each checked to be missing before any is written, each replaced
// safely in turn, then the folder flushed. A fault stops at the file it
// meets; the files written before it stay.
SaveResult save_new_files(Files& files, std::span<const NewFileBytes> made, const SaveCause& cause);

}  // namespace crew
