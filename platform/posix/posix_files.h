#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"

namespace crew {

// Looks up an environment variable; nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// The process environment as an EnvLookup.
EnvLookup process_environment();

// The host file system seen through DOS names. The current drive is
// `current_dir`; drive X is the directory named by CREW_DRIVE_X.
class PosixFiles : public Files {
 public:
  PosixFiles(std::string current_dir, EnvLookup env);

  std::optional<std::string> read_file(std::string_view dos_name) override;
  void replace_file(std::string_view dos_name, std::string_view bytes) override;
  std::unique_ptr<RecordFile> open_records(std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override;
  std::string host_path(std::string_view dos_name) override;

 protected:
  // Hooks for the test fake, called before each open, read and write of a
  // file's bytes. A nonzero errno makes that operation fail as a real fault
  // would, through the same error path.
  virtual int before_open(const std::string& host_path) { (void)host_path; return 0; }
  virtual int before_read(const std::string& host_path) { (void)host_path; return 0; }
  virtual int before_write(const std::string& host_path) { (void)host_path; return 0; }

 private:
  friend class PosixRecordFile;
  // The directory that the name's drive stands for; "Path not found" when the
  // drive is not mapped.
  std::string drive_dir(char drive, std::string_view dos_name);
  // Resolves every directory component (each must exist: "Path not found")
  // and the last component to an existing entry or the name as written.
  std::string resolve(std::string_view dos_name);

  std::string current_dir_;
  EnvLookup env_;
};

}  // namespace crew
