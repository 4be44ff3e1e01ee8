#include "reading/workplace_reader.h"

#include <utility>

#include "data/employee_file.h"
#include "load/bytes_record_file.h"

namespace crew::reading {

namespace {

// The key of a host path for the substitutes: a name that matches no entry is
// the file that the name would create, whatever its letter case, so the last
// component counts in upper case.
std::string key_of(const std::string& host_path) {
  std::string key = host_path;
  for (std::size_t i = key.find_last_of('/') + 1; i < key.size(); ++i) {
    if (key[i] >= 'a' && key[i] <= 'z') key[i] = static_cast<char>(key[i] - 'a' + 'A');
  }
  return key;
}

// The start of a record file longer than the tools read, with the file's
// length: what lies beyond reads as nothing.
class HeldRecordFile : public RecordFile {
 public:
  HeldRecordFile(std::string start, std::int64_t length)
      : start_(std::move(start)), length_(length) {}
  std::int64_t size() override { return length_; }
  std::string read_at(std::int64_t offset, std::size_t length) override {
    if (offset < 0 || offset >= static_cast<std::int64_t>(start_.size())) return {};
    return start_.substr(static_cast<std::size_t>(offset), length);
  }

 private:
  std::string start_;
  std::int64_t length_;
};

}  // namespace

std::string FileRead::on_disk_name() const {
  if (!bytes || host_path.empty()) return dos_name;
  const std::size_t slash = host_path.rfind('/');
  const std::string entry = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
  const std::size_t cut = dos_name.find_last_of(":\\/");
  return (cut == std::string::npos ? std::string() : dos_name.substr(0, cut + 1)) + entry;
}

WorkplaceReader::WorkplaceReader(const WorkplaceReader& base, std::string_view dos_name,
                                 std::string bytes)
    : files_(base.files_), substitutes_(base.substitutes_), read_(base.read_), paths_(base.paths_) {
  substitute(dos_name, std::move(bytes));
}

const std::string& WorkplaceReader::host_path_of(std::string_view dos_name) {
  auto it = paths_.find(dos_name);
  if (it != paths_.end()) return it->second;
  auto path = files_.try_host_path(dos_name);
  return paths_.emplace(std::string(dos_name), path ? *path : std::string()).first->second;
}

void WorkplaceReader::substitute(std::string_view dos_name, std::string bytes) {
  const std::string& path = host_path_of(dos_name);
  if (!path.empty()) substitutes_[key_of(path)] = std::move(bytes);
}

Result<std::optional<std::string>, FileFault> WorkplaceReader::read(std::string_view dos_name) {
  FileRead r;
  r.dos_name = std::string(dos_name);
  r.host_path = host_path_of(dos_name);
  const std::string key = key_of(r.host_path);
  if (auto it = substitutes_.find(key); !r.host_path.empty() && it != substitutes_.end()) {
    r.bytes = it->second;
  } else if (auto done = read_.find(key); !r.host_path.empty() && done != read_.end()) {
    r.bytes = done->second;
  } else {
    auto read = files_.try_read(dos_name);
    if (!read) return read.fault();
    r.bytes = std::move(*read);
    if (!r.host_path.empty()) read_[key] = r.bytes;
  }
  r.length = r.bytes ? static_cast<std::int64_t>(r.bytes->size()) : 0;
  reads_.push_back(r);
  return std::move(r.bytes);
}

Result<std::unique_ptr<RecordFile>, FileFault> WorkplaceReader::open_records(
    const std::string& dos_name) {
  // A record file longer than the tools read is read as far as they do,
  // with its length; what was substituted is read as it is.
  const std::string& path = host_path_of(dos_name);
  constexpr auto kHeldBytes = static_cast<std::size_t>(kHeldRecords * kRecordLength);
  if (path.empty() || !substitutes_.contains(key_of(path))) {
    auto stamp = files_.try_stamp(dos_name);
    if (stamp && *stamp && (*stamp)->size > static_cast<std::int64_t>(kHeldBytes)) {
      auto start = files_.try_read_start(dos_name, kHeldBytes);
      if (!start) return start.fault();
      FileRead r;
      r.dos_name = dos_name;
      r.host_path = path;
      r.bytes = std::move(*start);
      r.length = r.bytes ? (*stamp)->size : 0;
      reads_.push_back(r);
      const std::int64_t length = r.length;
      return std::unique_ptr<RecordFile>(
          std::make_unique<HeldRecordFile>(r.bytes.value_or(""), length));
    }
  }
  auto bytes = read(std::string_view(dos_name));
  if (!bytes) return bytes.fault();
  return std::unique_ptr<RecordFile>(std::make_unique<BytesRecordFile>(bytes->value_or("")));
}

bool WorkplaceReader::exists(std::string_view dos_name) {
  const std::string& path = host_path_of(dos_name);
  if (!path.empty() && substitutes_.contains(key_of(path))) return true;
  return files_.exists(dos_name);
}

}  // namespace crew::reading
