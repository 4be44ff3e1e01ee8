#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace crew {

// A DOS file system held in memory, for tests, fuzzers and benchmarks that
// need no disk. Names match regardless of case; a drive letter is part of the
// name and must be one of the drives given ("Path not found" otherwise);
// directories need not be made. A record file reads the bytes the file had
// when it was opened, as an open file keeps reading the file it opened after
// a replacement renamed another over it. A file's stamp counts the writes
// to the whole file system, so every write gives the file a new one; the
// folder lock is held by one holder at a time and never waits.
class MemoryFiles : public Files {
 public:
  // `drives`: the letters that are mapped besides the current drive.
  explicit MemoryFiles(std::set<char> drives = {});

  // Sets the named file's bytes.
  void put(std::string_view dos_name, std::string bytes);
  // Sets the bytes of an existing file and keeps its stamp, as a disk whose
  // clock is coarse shows a change of the same length made within one tick.
  void put_keeping_stamp(std::string_view dos_name, std::string bytes);
  // The named file's bytes, or nullptr when there is no such file.
  const std::string* get(std::string_view dos_name) const;
  // Removes the named file; nothing when there is none.
  void remove(std::string_view dos_name);
  // Removes every file, on every drive (a folder goes with its last file).
  void clear() { files_.clear(); }
  // Every file's name as the host path gives it, in order.
  std::vector<std::string> names() const;

  Result<std::optional<std::string>, FileFault> try_read(std::string_view dos_name) override;
  Result<std::unique_ptr<NewFile>, FileFault> try_create(std::string_view dos_name) override;
  // Files in memory have no permissions: as try_create.
  Result<std::unique_ptr<NewFile>, FileFault> try_create_like(std::string_view dos_name,
                                                              std::string_view model) override;
  Result<std::unique_ptr<RecordFile>, FileFault> try_open_records(
      std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override;
  Result<std::optional<FileStamp>, FileFault> try_stamp(std::string_view dos_name) override;
  Result<std::unique_ptr<FolderLock>, FileFault> try_lock_folder(
      std::string_view dos_name) override;
  std::optional<FileFault> try_create_new(std::string_view dos_name,
                                          std::string_view bytes) override;
  std::optional<FileFault> try_remove(std::string_view dos_name) override;
  std::optional<FileFault> try_touch(std::string_view dos_name) override;
  std::optional<FileFault> try_append(std::string_view dos_name, std::string_view bytes) override;
  // Folders need not be made in memory.
  std::optional<FileFault> try_make_folder(std::string_view) override { return std::nullopt; }
  // "C:\DATA\FORCE.INF": the drive (C for the current one) and the
  // components, in upper case.
  Result<std::string, FileFault> try_host_path(std::string_view dos_name) override;
  std::vector<std::string> folder_entries(std::string_view dos_folder) override;

 private:
  Result<std::string, FileFault> key_of(std::string_view dos_name) const;

  struct Stored {
    std::shared_ptr<const std::string> bytes;
    std::int64_t written = 0;  // the write that made it
  };
  // Stores the bytes as the next write.
  void store(const std::string& key, std::string bytes);

  std::set<char> drives_;
  std::map<std::string, Stored> files_;  // by host path
  std::int64_t writes_ = 0;
  std::shared_ptr<std::set<std::string>> locked_ = std::make_shared<std::set<std::string>>();
};

}  // namespace crew
