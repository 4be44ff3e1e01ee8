#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace crew {

// A data file as an editor read it: its name, its bytes and its stamp, so
// that a save can tell whether another program changed it since.
struct KeptFile {
  std::string dos_name;
  std::optional<std::string> bytes;  // nullopt: there was no such file
  std::optional<FileStamp> stamp;    // nullopt: there was no such file
};

// Reads the named file with its stamp. A file that changes while it is read
// (its stamp before and after differ) is read again.
Result<KeptFile, FileFault> read_kept_file(Files& files, std::string_view dos_name);

// The name of a file's backup: its extension replaced by BAK ("FORCE.INF"
// gives "FORCE.BAK", "B:DATA\FORCE.inf" "B:DATA\FORCE.BAK"), or BAK added to
// a name without one.
std::string backup_name(std::string_view dos_name);

enum class SaveOutcome {
  kSaved,
  kChanged,  // another program changed the file since it was read: nothing written
  kLocked,   // another program holds the folder's lock: nothing written
  kFailed,   // a fault of the file system; the old file is whole
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::kSaved;
  // What happened, in a line for the screen's message row: "Saved
  // FORCE.INF (the old one is FORCE.BAK)", or why nothing was saved.
  std::string message;
  bool saved() const { return outcome == SaveOutcome::kSaved; }
};

// Saves `bytes` as the kept file, in this order: takes the advisory lock of
// its folder (for the moment of writing); makes sure the file on disk is still
// the one that was read (no file when there was none, else the same size, time
// and content); writes the old bytes as the .BAK file when there was a file;
// replaces the file safely. Nothing is written when the lock or the check
// fails, and a fault at any step leaves the file as it was. When saved, `kept`
// holds the new bytes and stamp, so that the next save checks against them.
SaveResult save_kept_file(Files& files, KeptFile& kept, std::string_view bytes);

}  // namespace crew
