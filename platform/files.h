#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace crew {

// A fault of the file system as the standard error stop names it ("Path not
// found", "Permission denied", "Disk full", "Device I/O error", ...) and the
// DOS name it concerns.
struct FileFault {
  std::string error;
  std::string file;
  std::string detail = {};  // what it is about, when the error alone does not say
  bool operator==(const FileFault&) const = default;
};

// A file of fixed-length records opened for reading by position. Used by the
// programs only: a fault ends the program through the standard error stop.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  virtual ~RecordFile() = default;

  // The file's length in bytes.
  virtual std::int64_t size() = 0;
  // Reads up to `length` bytes from `offset`; fewer at the end of the file.
  virtual std::string read_at(std::int64_t offset, std::size_t length) = 0;
};

// A new file written beside the one it is to replace. It takes the final name
// only when committed; destroyed without a commit, it is removed and the old
// file stays as it was.
class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  virtual ~NewFile() = default;

  // Appends bytes.
  virtual std::optional<FileFault> write(std::string_view bytes) = 0;
  // Flushes what was written to the disk.
  virtual std::optional<FileFault> sync() = 0;
  // Closes the file and renames it over the file it replaces. The rename
  // lasts a power loss only once the folder is flushed (try_sync_folder).
  virtual std::optional<FileFault> commit() = 0;
};

// What tells one version of a file from the next without reading it: its
// length and when it was last changed.
struct FileStamp {
  std::int64_t size = 0;
  // Nanoseconds since the epoch on a real disk; in memory, a count of writes.
  std::int64_t modified = 0;
  bool operator==(const FileStamp&) const = default;
};

// A file's whole content with its stamp, both from one opening of the file.
struct StampedBytes {
  std::string bytes;
  FileStamp stamp;
};

// An advisory lock of a folder, held until it is destroyed. It keeps out only
// the programs that ask for the same lock before they write.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  virtual ~FolderLock() = default;
};

// The DOS file system: names may carry a drive ("B:") and backslashes, and
// match the host's entries regardless of case. An implementation provides the
// operations marked virtual, each reporting a fault as a value; the programs
// use the forms below them, which end the program through the standard error
// stop on a fault, naming the file.
class Files {
 public:
  Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  virtual ~Files() = default;

  // The whole content of the named file, or nullopt when there is no such file.
  virtual Result<std::optional<std::string>, FileFault> try_read(std::string_view dos_name) = 0;
  // The whole content of the named file with its stamp as it stood when it
  // was read, or nullopt when there is no such file. This one reads it and
  // then asks for its stamp; a file system that can tell the stamp of the
  // file it has open gives that.
  virtual Result<std::optional<StampedBytes>, FileFault> try_read_stamped(
      std::string_view dos_name);
  // The last `max_bytes` bytes of the named file (all of a shorter one), with
  // the file's whole length; nullopt when there is no such file. This one
  // reads the whole file; a file system that can read from the end does so.
  struct Tail {
    std::string bytes;
    std::int64_t length = 0;
  };
  virtual Result<std::optional<Tail>, FileFault> try_read_tail(std::string_view dos_name,
                                                               std::size_t max_bytes);
  // The first `limit` bytes of the named file (all of a shorter one), or
  // nullopt when there is no such file: for a look at the start of a file
  // that may be huge. This one reads the whole file and keeps its start; a
  // file system that can read part of a file reads only that.
  virtual Result<std::optional<std::string>, FileFault> try_read_start(std::string_view dos_name,
                                                                       std::size_t limit);
  // A new file beside the named one, to replace it (see NewFile). When no
  // entry matches the name, the file takes the name as written.
  virtual Result<std::unique_ptr<NewFile>, FileFault> try_create(std::string_view dos_name) = 0;
  // A new file as try_create makes it, but with the permissions of the
  // existing file `model` rather than those of the file it replaces (or the
  // usual ones): for a copy of `model`, which must be open to no more users
  // than `model` is. A file system without permissions makes it as
  // try_create does.
  virtual Result<std::unique_ptr<NewFile>, FileFault> try_create_like(std::string_view dos_name,
                                                                      std::string_view model) = 0;
  // Opens the named record file, creating it empty when it is missing.
  virtual Result<std::unique_ptr<RecordFile>, FileFault> try_open_records(
      std::string_view dos_name) = 0;
  // True when the named file exists and is a regular file; never a fault (a
  // drive that is not mapped or a missing directory give false).
  virtual bool exists(std::string_view dos_name) = 0;
  // The named file's stamp, or nullopt when there is no such file.
  virtual Result<std::optional<FileStamp>, FileFault> try_stamp(std::string_view dos_name) = 0;
  // Takes the advisory lock of the folder that holds the named file (which
  // need not exist). While another holder keeps it, waits up to a second;
  // then the fault is "File already open", naming the file.
  virtual Result<std::unique_ptr<FolderLock>, FileFault> try_lock_folder(
      std::string_view dos_name) = 0;
  // The host path that the DOS name resolves to (an existing entry, matched
  // regardless of case, or the name as written); for messages and tools.
  virtual Result<std::string, FileFault> try_host_path(std::string_view dos_name) = 0;
  // Makes the named file with `bytes` when there is no such file, at once
  // and whole: another program sees either no file or all of it, on a
  // network drive too. "File already exists" when there is one.
  virtual std::optional<FileFault> try_create_new(std::string_view dos_name,
                                                  std::string_view bytes) = 0;
  // Removes the named file; nothing when there is none.
  virtual std::optional<FileFault> try_remove(std::string_view dos_name) = 0;
  // Sets the time the named file was last changed to now, its bytes as they
  // are.
  virtual std::optional<FileFault> try_touch(std::string_view dos_name) = 0;
  // Appends `bytes` to the named file (made when missing) and flushes it to
  // the disk. A fault may leave a part of the bytes appended.
  virtual std::optional<FileFault> try_append(std::string_view dos_name,
                                              std::string_view bytes) = 0;
  // Makes the named folder when there is none.
  virtual std::optional<FileFault> try_make_folder(std::string_view dos_name) = 0;
  // The names of the regular files in the named folder (the folder's own DOS
  // name, such as "PRINTOUT"), as its entries spell them, in no order; none
  // when there is no such folder. Never a fault.
  virtual std::vector<std::string> folder_entries(std::string_view dos_folder) {
    (void)dos_folder;
    return {};
  }
  // Flushes the folder that holds the named file to the disk, so that the
  // files renamed into it since last survive a power loss. A file system
  // that keeps nothing on a disk has nothing to flush.
  virtual std::optional<FileFault> try_sync_folder(std::string_view dos_name) {
    (void)dos_name;
    return std::nullopt;
  }

  // Replaces the named file with `bytes` safely: written beside it, flushed
  // and renamed over it, so that a fault at any step leaves the old file whole.
  std::optional<FileFault> try_replace(std::string_view dos_name, std::string_view bytes);
  // Makes `copy` a copy of the file `original`, with its permissions, written
  // as try_replace writes (so that an older `copy` stays whole until the new
  // one is complete). A missing `original` is the fault "File not found".
  std::optional<FileFault> try_copy(std::string_view original, std::string_view copy);
  // Replaces the named file with `bytes` as try_replace does, with the
  // permissions of the existing file `model` (try_create_like): the copy of
  // `model` whose bytes the caller holds already.
  std::optional<FileFault> try_replace_like(std::string_view dos_name, std::string_view bytes,
                                            std::string_view model);

  // The temporaries that writers cut short (a crash, a power cut) left in
  // folders: for each name, those of the folder that holds the named file,
  // or of the named folder itself when the name ends with a separator
  // ("PRINTOUT\\"); files of this file system's own naming for them, older
  // than the start of the program, so that none of them is the work of a
  // program running now. Each folder is listed once, however many of the
  // names lead to it. Their host paths.
  virtual std::vector<std::string> stale_temporaries(const std::vector<std::string>& dos_names) {
    (void)dos_names;
    return {};
  }
  // Removes them; returns the host paths removed. Never a fault: what cannot
  // be removed stays.
  virtual std::vector<std::string> remove_stale_temporaries(
      const std::vector<std::string>& dos_names) {
    (void)dos_names;
    return {};
  }

  // ---- the programs' forms: a fault is the standard error stop.
  std::optional<std::string> read_file(std::string_view dos_name);
  void replace_file(std::string_view dos_name, std::string_view bytes);
  std::unique_ptr<RecordFile> open_records(std::string_view dos_name);
  std::string host_path(std::string_view dos_name);
};

}  // namespace crew
