#include "reading/workplace_reader.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "data/employee_file.h"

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

// A record file over the bytes of a read the reader keeps, which stay where
// they are while the reader lives: the whole file, or the start of a file
// longer than the tools read, with the file's length (what lies beyond the
// start reads as nothing).
class KeptRecordFile : public RecordFile {
 public:
  KeptRecordFile(std::string_view bytes, std::int64_t length) : bytes_(bytes), length_(length) {}
  std::int64_t size() override { return length_; }
  std::string read_at(std::int64_t offset, std::size_t length) override {
    if (offset < 0 || offset >= static_cast<std::int64_t>(bytes_.size())) return {};
    return std::string(bytes_.substr(static_cast<std::size_t>(offset), length));
  }

 private:
  std::string_view bytes_;
  std::int64_t length_;
};

// A record file over the bytes of `read`, which stay where they are while
// the reader lives.
std::unique_ptr<RecordFile> records_over(const FileRead& read) {
  return std::make_unique<KeptRecordFile>(
      read.bytes ? std::string_view(*read.bytes) : std::string_view(), read.length);
}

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
    : files_(base.files_), substitutes_(base.substitutes_), paths_(base.paths_) {
  for (const auto& [key, kept] : base.read_) {
    inherited_.push_back(kept.inherited ? base.inherited_[kept.at] : base.reads_[kept.at]);
    read_[key] = Kept{true, inherited_.size() - 1};
  }
  substitute(dos_name, std::move(bytes));
}

const std::optional<std::string>& WorkplaceReader::kept_bytes(const Kept& kept) const {
  return kept.inherited ? inherited_[kept.at].bytes : reads_[kept.at].bytes;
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
  if (std::optional<FileFault> fault = read_noted(dos_name)) return *fault;
  return reads_.back().bytes;
}

std::optional<FileFault> WorkplaceReader::read_noted(std::string_view dos_name) {
  FileRead r;
  r.dos_name = std::string(dos_name);
  r.host_path = host_path_of(dos_name);
  const std::string key = key_of(r.host_path);
  if (auto it = substitutes_.find(key); !r.host_path.empty() && it != substitutes_.end()) {
    r.bytes = it->second;
  } else if (auto done = read_.find(key); !r.host_path.empty() && done != read_.end()) {
    r.bytes = kept_bytes(done->second);
  } else {
    auto read = files_.try_read(dos_name);
    if (!read) return read.fault();
    r.bytes = std::move(*read);
    // The bytes are kept once, in the read noted.
    if (!r.host_path.empty()) read_[key] = Kept{false, reads_.size()};
  }
  r.length = r.bytes ? static_cast<std::int64_t>(r.bytes->size()) : 0;
  reads_.push_back(std::move(r));
  return std::nullopt;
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
      reads_.push_back(std::move(r));
      return records_over(reads_.back());
    }
  }
  if (std::optional<FileFault> fault = read_noted(dos_name)) return *fault;
  return records_over(reads_.back());
}

bool WorkplaceReader::exists(std::string_view dos_name) {
  const std::string& path = host_path_of(dos_name);
  if (!path.empty() && substitutes_.contains(key_of(path))) return true;
  return files_.exists(dos_name);
}

}  // namespace crew::reading
