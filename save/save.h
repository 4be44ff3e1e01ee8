#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/kept_file.h"

namespace crew {

// The one way a data file of a workplace is written, whoever writes it
// (SCHEDULE's editors, CREWSET's work-force entry, the data tool's import and
// init): under the workplace's lock, only over the file that was read, with
// the old file kept as its backup, replaced safely and the folder flushed.

enum class SaveOutcome {
  kSaved,
  kChanged,  // another program changed the file since it was read: nothing written
  kLocked,   // another program holds the workplace's lock: nothing written
  kFailed,   // a fault of the file system (see SaveResult)
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::kSaved;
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

  bool saved() const { return outcome == SaveOutcome::kSaved; }
};

// The workplace's lock, which every writer holds while it writes (it keeps
// out only writers that ask for it): the advisory lock of the folder that
// holds `dos_name`. While another writer holds it, waits up to a second; then
// the fault is "File already open".
Result<std::unique_ptr<FolderLock>, FileFault> lock_workplace(Files& files,
                                                              std::string_view dos_name);

// Saves `bytes` as the kept file, in this order: takes the workplace's lock
// (for the moment of writing); makes sure the file on disk is still the one
// that was read (no file when there was none, else the same bytes and stamp);
// keeps the old bytes as the file's backup (backup_name) when there was a
// file; replaces the file safely; flushes the folder. Nothing is written when
// the lock or the check fails, and a fault before the replacement leaves the
// file as it was. When the file was replaced, `kept` holds the new bytes and
// stamp, so that the next save checks against them.
SaveResult save_kept_file(Files& files, KeptFile& kept, std::string_view bytes);

// A file of a new workplace.
struct NewFileBytes {
  std::string dos_name;
  std::string bytes;
};

// Saves the files of a new workplace, none of which may be there yet: under
// one lock, each checked to be missing before any is written, each replaced
// safely in turn, then the folder flushed. A fault stops at the file it
// meets; the files written before it stay.
SaveResult save_new_files(Files& files, std::span<const NewFileBytes> made);

}  // namespace crew
