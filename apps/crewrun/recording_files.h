#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace crew::crewrun {

// One file that the programs' loaders asked for.
struct FileRead {
  std::string dos_name;   // as the loader named it ("FORCE.inf", "B:JOBLIST.INF")
  std::string host_path;  // where it was looked for
  bool found = false;     // false: there was no such file
  std::int64_t size = 0;
  std::string sha256;  // of its bytes, 64 hexadecimal digits
};

// The files of a workplace, passed through unchanged, with a note of every
// file read: its name, size and SHA-256 digest. Writing is refused: the tool
// that reads through it never changes a file.
class RecordingFiles : public Files {
 public:
  explicit RecordingFiles(Files& base) : base_(base) {}

  std::optional<std::string> read_file(std::string_view dos_name) override;
  // Ends with std::logic_error: nothing may be written.
  void replace_file(std::string_view dos_name, std::string_view bytes) override;
  // Ends with std::logic_error: opening a record file may create it, so record
  // files are read through crewdata::ReadOnlyFiles on top of this.
  std::unique_ptr<RecordFile> open_records(std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override { return base_.exists(dos_name); }
  std::string host_path(std::string_view dos_name) override;

  // Every file read, in the order read.
  const std::vector<FileRead>& reads() const { return reads_; }
  // True when a file could not be read at all (the file system itself
  // failed: no permission, an I/O error, a drive that is not mapped).
  bool unreadable() const { return unreadable_; }

 private:
  Files& base_;
  std::vector<FileRead> reads_;
  bool unreadable_ = false;
};

}  // namespace crew::crewrun
