#pragma once

#include <cstdint>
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
// never opened, so nothing waits on it. A replacement is written as one of
// the family's temporaries beside the file (platform/posix/temporary_files.h),
// with the old file's permissions (a new file gets 0666 less the umask; a
// copy, the permissions of the file it copies), and renamed over it. A file
// that is a symbolic link (to a file within its drive's folder) is written
// through: the new file is written beside the link's target and renamed
// over it, the link kept; a link to nothing is "Path/File access error".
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
  std::vector<std::string> folder_entries(std::string_view dos_folder) override;
  Result<std::optional<StampedBytes>, FileFault> try_read_stamped(
      std::string_view dos_name) override;
  Result<std::optional<Tail>, FileFault> try_read_tail(std::string_view dos_name,
                                                       std::size_t max_bytes) override;
  // Reads only the start.
  Result<std::optional<std::string>, FileFault> try_read_start(std::string_view dos_name,
                                                               std::size_t limit) override;
  std::optional<FileFault> try_sync_folder(std::string_view dos_name) override;
  // A file of its own beside the name, linked to it (exclusive creation where
  // the file system refuses links), so that it holds over NFS too.
  std::optional<FileFault> try_create_new(std::string_view dos_name,
                                          std::string_view bytes) override;
  std::optional<FileFault> try_remove(std::string_view dos_name) override;
  std::optional<FileFault> try_touch(std::string_view dos_name) override;
  std::optional<FileFault> try_append(std::string_view dos_name, std::string_view bytes) override;
  std::optional<FileFault> try_make_folder(std::string_view dos_name) override;
  std::vector<std::string> stale_temporaries(const std::vector<std::string>& dos_names) override;
  std::vector<std::string> remove_stale_temporaries(
      const std::vector<std::string>& dos_names) override;

 private:
  // The file's content, at most `limit` bytes of it, with its stamp when
  // `stamped`.
  Result<std::optional<StampedBytes>, FileFault> read_whole(std::string_view dos_name, bool stamped,
                                                            std::size_t limit = SIZE_MAX);
  // The directory that the name's drive stands for, or nullopt when the drive
  // is not mapped.
  std::optional<std::string> drive_dir(char drive) const;
  // The host folder of the temporaries of a DOS name (Files::stale_temporaries).
  std::optional<std::string> temporaries_folder(std::string_view dos_name) const;
  // The distinct host folders of the temporaries of the names, in the order
  // of the names: a folder that two names lead to (by one drive or another
  // mapped to the same path) comes once.
  std::vector<std::string> temporaries_folders(const std::vector<std::string>& dos_names) const;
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
  mutable std::map<std::string, std::string> real_folders_;
  // The entries that listings matched, by the path of the name as written.
  mutable std::map<std::string, std::string> matched_;
};

}  // namespace crew
