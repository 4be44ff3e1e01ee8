#include "reading/workplace_reader.h"

#include <utility>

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

}  // namespace

std::string FileRead::on_disk_name() const {
  if (!bytes || host_path.empty()) return dos_name;
  const std::size_t slash = host_path.rfind('/');
  const std::string entry = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
  const std::size_t cut = dos_name.find_last_of(":\\/");
  return (cut == std::string::npos ? std::string() : dos_name.substr(0, cut + 1)) + entry;
}

void WorkplaceReader::substitute(std::string_view dos_name, std::string bytes) {
  if (auto path = files_.try_host_path(dos_name)) substitutes_[key_of(*path)] = std::move(bytes);
}

Result<std::optional<std::string>, FileFault> WorkplaceReader::read(std::string_view dos_name) {
  FileRead r;
  r.dos_name = std::string(dos_name);
  if (auto path = files_.try_host_path(dos_name)) r.host_path = *path;
  if (auto it = substitutes_.find(key_of(r.host_path));
      !r.host_path.empty() && it != substitutes_.end()) {
    r.bytes = it->second;
  } else {
    auto read = files_.try_read(dos_name);
    if (!read) return read.fault();
    r.bytes = std::move(*read);
  }
  reads_.push_back(r);
  return std::move(r.bytes);
}

Result<std::unique_ptr<RecordFile>, FileFault> WorkplaceReader::open_records(
    const std::string& dos_name) {
  auto bytes = read(std::string_view(dos_name));
  if (!bytes) return bytes.fault();
  return std::unique_ptr<RecordFile>(std::make_unique<BytesRecordFile>(bytes->value_or("")));
}

bool WorkplaceReader::exists(std::string_view dos_name) {
  if (auto path = files_.try_host_path(dos_name); path && substitutes_.contains(key_of(*path))) {
    return true;
  }
  return files_.exists(dos_name);
}

}  // namespace crew::reading
