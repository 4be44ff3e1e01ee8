#include "platform/fake/memory_files.h"

#include <utility>

#include "platform/dos_name.h"

namespace crew {

namespace {

class MemoryRecordFile : public RecordFile {
 public:
  explicit MemoryRecordFile(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  std::int64_t size() override { return static_cast<std::int64_t>(bytes_->size()); }
  std::string read_at(std::int64_t offset, std::size_t length) override {
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_->size()) return {};
    return bytes_->substr(static_cast<std::size_t>(offset), length);
  }

 private:
  std::shared_ptr<const std::string> bytes_;
};

class MemoryNewFile : public NewFile {
 public:
  MemoryNewFile(std::map<std::string, std::shared_ptr<const std::string>>& files, std::string key)
      : files_(files), key_(std::move(key)) {}
  std::optional<FileFault> write(std::string_view bytes) override {
    bytes_.append(bytes);
    return std::nullopt;
  }
  std::optional<FileFault> sync() override { return std::nullopt; }
  std::optional<FileFault> commit() override {
    files_[key_] = std::make_shared<const std::string>(std::move(bytes_));
    return std::nullopt;
  }

 private:
  std::map<std::string, std::shared_ptr<const std::string>>& files_;
  std::string key_;
  std::string bytes_;
};

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

}  // namespace

MemoryFiles::MemoryFiles(std::set<char> drives) : drives_(std::move(drives)) {}

Result<std::string, FileFault> MemoryFiles::key_of(std::string_view dos_name) const {
  const DosName parsed = parse_dos_name(dos_name);
  if (parsed.drive != 0 && !drives_.contains(parsed.drive)) {
    return FileFault{"Path not found", std::string(dos_name)};
  }
  if (parsed.components.empty()) return FileFault{"Bad file name", std::string(dos_name)};
  std::string key(1, parsed.drive == 0 ? 'C' : parsed.drive);
  key += ':';
  for (const std::string& c : parsed.components) key += "\\" + upper(c);
  return key;
}

Result<std::string, FileFault> MemoryFiles::try_host_path(std::string_view dos_name) {
  return key_of(dos_name);
}

void MemoryFiles::put(std::string_view dos_name, std::string bytes) {
  if (auto key = key_of(dos_name)) {
    files_[*key] = std::make_shared<const std::string>(std::move(bytes));
  }
}

const std::string* MemoryFiles::get(std::string_view dos_name) const {
  auto key = key_of(dos_name);
  if (!key) return nullptr;
  auto it = files_.find(*key);
  return it == files_.end() ? nullptr : it->second.get();
}

void MemoryFiles::remove(std::string_view dos_name) {
  if (auto key = key_of(dos_name)) files_.erase(*key);
}

std::vector<std::string> MemoryFiles::names() const {
  std::vector<std::string> out;
  for (const auto& [key, bytes] : files_) out.push_back(key);
  return out;
}

Result<std::optional<std::string>, FileFault> MemoryFiles::try_read(std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  auto it = files_.find(*key);
  if (it == files_.end()) return std::optional<std::string>();
  return std::optional<std::string>(*it->second);
}

Result<std::unique_ptr<NewFile>, FileFault> MemoryFiles::try_create(std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  return std::unique_ptr<NewFile>(std::make_unique<MemoryNewFile>(files_, std::move(*key)));
}

Result<std::unique_ptr<NewFile>, FileFault> MemoryFiles::try_create_like(std::string_view dos_name,
                                                                         std::string_view) {
  return try_create(dos_name);
}

Result<std::unique_ptr<RecordFile>, FileFault> MemoryFiles::try_open_records(
    std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  auto& slot = files_[*key];
  if (!slot) slot = std::make_shared<const std::string>();
  return std::unique_ptr<RecordFile>(std::make_unique<MemoryRecordFile>(slot));
}

bool MemoryFiles::exists(std::string_view dos_name) { return get(dos_name) != nullptr; }

}  // namespace crew
