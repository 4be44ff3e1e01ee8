#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace crew::crewdata {

// A view of a workplace's files that never changes anything: the data tool
// reads the files through the programs' own routines, which would create a
// missing EMPLFILE.INF; here a missing record file reads as empty and is only
// noted. A file can be shown with other bytes than it has (`substitute`), so
// that an import can be checked before anything is written.
class ReadOnlyFiles : public Files {
 public:
  explicit ReadOnlyFiles(Files& base) : base_(base) {}

  // From now on the named file reads as `bytes`.
  void substitute(std::string_view dos_name, std::string bytes);

  std::optional<std::string> read_file(std::string_view dos_name) override;
  // Never called by the tool's checks; ends with std::logic_error.
  void replace_file(std::string_view dos_name, std::string_view bytes) override;
  std::unique_ptr<RecordFile> open_records(std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override;
  std::string host_path(std::string_view dos_name) override { return base_.host_path(dos_name); }

  // True when a record file was opened that does not exist (the programs would
  // have created it empty).
  bool record_file_missing(std::string_view dos_name);

 private:
  Files& base_;
  std::map<std::string, std::string> substitutes_;  // by host path
  std::set<std::string> missing_records_;           // host paths
};

}  // namespace crew::crewdata
