#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/held_signals.h"

namespace crew {

// The family's temporaries. Whatever the programs and tools write whole (a
// data file, a backup, a report of `crewrun -o` or `crewdata export --to`, a
// PDF printout, a new workplace) they write first as a temporary beside the
// final file or folder and then put in place. A temporary is named after
// what it is for: the final name, ".crewtmp-" and six letters or digits
// ("FORCE.INF.crewtmp-Ab12Cd", "20261224-142501-001.pdf.crewtmp-x9Y8z7").
// Only a process cut short (kill -9, a power cut) leaves one behind, and it
// is stale once it is older than the start of the program that finds it: no
// program running now is writing it, as a writer's temporary lives only for
// the moment of its writing. The programs and tools remove stale ones.

inline constexpr std::string_view kTemporaryMark = ".crewtmp-";

// The final name that a temporary's name stands for ("FORCE.INF" for
// "FORCE.INF.crewtmp-Ab12Cd"); nullopt for a name that is not a temporary's.
std::optional<std::string> final_name_of_temporary(std::string_view entry);

// A new name for a temporary of the file or folder at `final_path`, beside
// it (the letters differ from one call to the next).
std::string temporary_path_for(const std::string& final_path);

// When this program started, in seconds since the epoch.
std::int64_t program_start_time();

// A new temporary file beside the one it is to become, open for writing,
// with the ending signals held (EndingSignalsHeld) from before it is made
// until it is gone: a signal that comes meanwhile ends a tool only once the
// temporary is removed or in place. Destroyed before it is put in place, it
// is closed and removed.
class TemporaryFile {
 public:
  // Makes the temporary for `final_path`, created with `mode` as open(2)
  // takes it (the umask applies). ok() tells whether it was made.
  TemporaryFile(const std::string& final_path, mode_t mode);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool ok() const { return fd_ >= 0 || closed_; }
  // The errno of the failure to make it.
  int error() const { return error_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  const std::string& final_path() const { return final_path_; }

  // Closes the file: 0, or the errno of the failure.
  int close();
  // Closes the file when open and renames it over the final path: 0, or the
  // errno of the failure (the temporary is removed when it goes).
  int rename_into_place();
  // Says that the temporary's name is gone by other means (linked under a
  // name of its own and unlinked), so that nothing is removed at the end.
  void gone() { gone_ = true; }

 private:
  EndingSignalsHeld held_;  // first: held before the file is made, released after it is gone
  std::string final_path_;
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  bool closed_ = false;
  bool gone_ = false;
};

// A stale temporary found in a folder.
struct StaleTemporary {
  std::string path;
  bool folder = false;  // a folder (a new workplace) rather than a file
};

// The stale temporaries in the host folder `folder`, in the order of their
// names: files (and with `folders`, folders too; never a symbolic link),
// only those of `final_name` when it is given (matched regardless of case,
// as DOS names are).
std::vector<StaleTemporary> stale_temporaries_in(const std::string& folder,
                                                 std::string_view final_name = {},
                                                 bool folders = false);

// Removes the stale temporary files in `folder` (of `final_name` only, when
// given; never a folder): the paths removed. What cannot be removed stays.
std::vector<std::string> remove_stale_temporary_files(const std::string& folder,
                                                      std::string_view final_name = {});

}  // namespace crew
