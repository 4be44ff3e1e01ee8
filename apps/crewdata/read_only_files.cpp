/*
 * Answers reads from substituted bytes first and from the underlying files otherwise, and refuses
 * to replace a file. Entries are keyed by host path, so spellings of a DOS name that map to one
 * path share an entry. Record files are opened as copies in memory, so a later substitute does not
 * reach one that is already open.
 */
#include "apps/crewdata/read_only_files.h"

#include <stdexcept>
#include <utility>

#include "platform/fatal_stop.h"

namespace crew::crewdata {

namespace {

class MemoryRecordFile : public RecordFile {
 public:
  explicit MemoryRecordFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int64_t size() override { return static_cast<std::int64_t>(bytes_.size()); }
  std::string read_at(std::int64_t offset, std::size_t length) override {
    // A read at or past the end gives an empty string, and one that crosses the end is cut short:
    // with 10 bytes, offset 8 and length 5 give 2.
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return {};
    return bytes_.substr(static_cast<std::size_t>(offset), length);
  }

 private:
  std::string bytes_;
};

}  // namespace

void ReadOnlyFiles::substitute(std::string_view dos_name, std::string bytes) {
  substitutes_[base_.host_path(dos_name)] = std::move(bytes);
}

std::optional<std::string> ReadOnlyFiles::read_file(std::string_view dos_name) {
  auto it = substitutes_.find(base_.host_path(dos_name));
  if (it != substitutes_.end()) return it->second;
  return base_.read_file(dos_name);
}

void ReadOnlyFiles::replace_file(std::string_view dos_name, std::string_view) {
  throw std::logic_error("the data tool's checks may not write " + std::string(dos_name));
}

std::unique_ptr<RecordFile> ReadOnlyFiles::open_records(std::string_view dos_name) {
  std::optional<std::string> bytes = read_file(dos_name);
  if (!bytes) {
    missing_records_.insert(base_.host_path(dos_name));
    bytes.emplace();
  }
  return std::make_unique<MemoryRecordFile>(std::move(*bytes));
}

bool ReadOnlyFiles::exists(std::string_view dos_name) {
  try {
    // host_path can itself end in FatalStop; for a question about existence that counts as no.
    if (substitutes_.contains(base_.host_path(dos_name))) return true;
  } catch (const FatalStop&) {
    return false;
  }
  return base_.exists(dos_name);
}

bool ReadOnlyFiles::record_file_missing(std::string_view dos_name) {
  return missing_records_.contains(base_.host_path(dos_name));
}

}  // namespace crew::crewdata
