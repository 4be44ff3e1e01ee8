#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace crew {

// A file of fixed-length records opened for reading by position.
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

// The DOS file system: names may carry a drive ("B:") and backslashes, and
// match the host's entries regardless of case. Faults end the program through
// the standard error stop ("Path not found" for an unmapped drive or a missing
// directory, and the errno's message otherwise), naming the file.
class Files {
 public:
  Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  virtual ~Files() = default;

  // The whole content of the named file, or nullopt when there is no such file.
  virtual std::optional<std::string> read_file(std::string_view dos_name) = 0;
  // Replaces the named file with `bytes` safely: written beside it, flushed and
  // renamed over it, so that a failure leaves the old file whole.
  virtual void replace_file(std::string_view dos_name, std::string_view bytes) = 0;
  // Opens the named record file, creating it empty when it is missing.
  virtual std::unique_ptr<RecordFile> open_records(std::string_view dos_name) = 0;
  // True when the named file exists; never stops the program (a drive that is
  // not mapped or a missing directory give false).
  virtual bool exists(std::string_view dos_name) = 0;
  // The host path that the DOS name resolves to (an existing entry, matched
  // regardless of case, or the name as written); for messages and tools.
  virtual std::string host_path(std::string_view dos_name) = 0;
};

}  // namespace crew
