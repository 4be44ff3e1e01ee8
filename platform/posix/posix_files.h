#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/files.h"

namespace crew {

// Looks up an environment variable; nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// The process environment as an EnvLookup.
EnvLookup process_environment();

// The host file system seen through DOS names. The current drive is
// `current_dir`; drive X is the directory named by CREW_DRIVE_X. A drive that
// is not mapped, or a directory of the name that does not exist, is the fault
// "Path not found"; other faults carry the errno's name (file_error_name).
// A name stays within its drive's directory: one whose ".." components or
// symbolic links lead outside it, and a file that is not a regular file (a
// folder, a pipe, a device), is the fault "Path/File access error" and is
// never opened, so nothing waits on it. A replacement is written under the
// final name + ".tmp" + six letters or digits, with the old file's
// permissions (a new file gets 0666 less the umask; a copy, the permissions
// of the file it copies), and the folder is synced after the rename.
class PosixFiles : public Files {
 public:
  PosixFiles(std::string current_dir, EnvLookup env);

  Result<std::optional<std::string>, FileFault> try_read(std::string_view dos_name) override;
  Result<std::unique_ptr<NewFile>, FileFault> try_create(std::string_view dos_name) override;
  Result<std::unique_ptr<NewFile>, FileFault> try_create_like(std::string_view dos_name,
                                                              std::string_view model) override;
  Result<std::unique_ptr<RecordFile>, FileFault> try_open_records(
      std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override;
  Result<std::optional<FileStamp>, FileFault> try_stamp(std::string_view dos_name) override;
  // flock(2) on the folder itself, so that no lock file is left behind.
  Result<std::unique_ptr<FolderLock>, FileFault> try_lock_folder(
      std::string_view dos_name) override;
  Result<std::string, FileFault> try_host_path(std::string_view dos_name) override;
  Result<std::optional<StampedBytes>, FileFault> try_read_stamped(
      std::string_view dos_name) override;
  std::optional<FileFault> try_sync_folder(std::string_view dos_name) override;
  std::vector<std::string> stale_temporaries(std::string_view dos_name) override;
  std::vector<std::string> remove_stale_temporaries(std::string_view dos_name) override;

 private:
  // The file's whole content, with its stamp when `stamped`.
  Result<std::optional<StampedBytes>, FileFault> read_whole(std::string_view dos_name,
                                                            bool stamped);
  // The directory that the name's drive stands for, or nullopt when the drive
  // is not mapped.
  std::optional<std::string> drive_dir(char drive) const;
  // How the last component of a name finds its entry.
  enum class Lookup {
    // The entry of the name as written when there is one, else the entry
    // that a listing of the folder matched to it before, while that is
    // there, else the folder is listed: the same entry on a file system that
    // tells letter case apart, at the cost of an lstat or two.
    kNameFirst,
    // The folder listed, so that the entry's own letter case is known even
    // where the file system itself ignores case (a replacement keeps it).
    kListing,
  };
  // Resolves every directory component (each must exist) and the last
  // component to an existing entry or the name as written.
  Result<std::string, FileFault> resolve(std::string_view dos_name,
                                         Lookup lookup = Lookup::kNameFirst) const;
  // The canonical form of a folder (symbolic links resolved), told once a
  // program: the folders of a workplace stay where they are while it runs.
  // Empty when it cannot be told.
  const std::string& real_folder(const std::string& dir) const;

  std::string current_dir_;
  EnvLookup env_;
  std::int64_t made_at_;  // seconds since the epoch
  mutable std::map<std::string, std::string> real_folders_;
  // The entries that listings matched, by the path of the name as written.
  mutable std::map<std::string, std::string> matched_;
};

}  // namespace crew
