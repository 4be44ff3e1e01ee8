/*
 * Keeps a file system in a map from a normalized full name to a file's bytes and the number of the
 * write that made them. Calls that take a DOS name turn it into that key first, so different
 * spellings of a name meet in one entry. Stored bytes are never changed in place: a change puts a
 * new string in the entry, and record files already open keep the string they started with. A file
 * being created stays outside the map until its commit.
 */
#include "platform/fake/memory_files.h"

#include <functional>
#include <utility>

#include "platform/dos_name.h"

namespace crew {

namespace {

// Shares ownership of the bytes, so it can go on reading after the file is replaced or removed.
class MemoryRecordFile : public RecordFile {
 public:
  explicit MemoryRecordFile(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  std::int64_t size() override { return static_cast<std::int64_t>(bytes_->size()); }
  std::string read_at(std::int64_t offset, std::size_t length) override {
    // The sign is tested before the cast, which would turn a negative offset into a huge one. An
    // offset at or past the end gives an empty string, and a read across the end is short: 128
    // bytes at offset 128 of a 200-byte file give 72.
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_->size()) return {};
    return bytes_->substr(static_cast<std::size_t>(offset), length);
  }

 private:
  std::shared_ptr<const std::string> bytes_;
};

// Collects the bytes privately; dropped without a commit, it leaves the files as they were.
class MemoryNewFile : public NewFile {
 public:
  explicit MemoryNewFile(std::function<void(std::string)> commit) : commit_(std::move(commit)) {}
  std::optional<FileFault> write(std::string_view bytes) override {
    bytes_.append(bytes);
    return std::nullopt;
  }
  std::optional<FileFault> sync() override { return std::nullopt; }
  std::optional<FileFault> commit() override {
    // The bytes are moved out, so a new file is good for one commit.
    commit_(std::move(bytes_));
    return std::nullopt;
  }

 private:
  std::function<void(std::string)> commit_;
  std::string bytes_;
};

// Holds the folder for as long as it lives. The set of locked folders is shared, so a lock may
// outlive the MemoryFiles that gave it.
class MemoryFolderLock : public FolderLock {
 public:
  MemoryFolderLock(std::shared_ptr<std::set<std::string>> locked, std::string folder)
      : locked_(std::move(locked)), folder_(std::move(folder)) {}
  ~MemoryFolderLock() override { locked_->erase(folder_); }

 private:
  std::shared_ptr<std::set<std::string>> locked_;
  std::string folder_;
};

// Changes the letters a to z only and leaves other bytes alone, whatever the locale.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

}  // namespace

MemoryFiles::MemoryFiles(std::set<char> drives) : drives_(std::move(drives)) {}

// Gives the key of a name, or a fault when its drive is not mapped or it has no components. A name
// without a drive gets C and is accepted even when drives_ is empty, while a drive that is written
// out, C included, must be in drives_.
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

// The number is taken from one counter for all files: storing A, B and A again leaves A with 3 and
// B with 2.
void MemoryFiles::store(const std::string& key, std::string bytes) {
  files_[key] = Stored{std::make_shared<const std::string>(std::move(bytes)), ++writes_};
}

Result<std::string, FileFault> MemoryFiles::try_host_path(std::string_view dos_name) {
  return key_of(dos_name);
}

std::vector<std::string> MemoryFiles::folder_entries(std::string_view dos_folder) {
  std::vector<std::string> names;
  auto key = key_of(dos_folder);
  if (!key) return names;
  const std::string prefix = *key + "\\";
  for (const auto& [name, stored] : files_) {
    // Takes only files directly in the folder: for C:\DATA, C:\DATA\A.INF is listed as A.INF, but
    // C:\DATA\OLD\B.INF has a further backslash and is passed over.
    if (name.starts_with(prefix) && name.find('\\', prefix.size()) == std::string::npos) {
      names.push_back(name.substr(prefix.size()));
    }
  }
  return names;
}

// A name that has no key is ignored without a word, so a test sees it only when get returns
// nullptr.
void MemoryFiles::put(std::string_view dos_name, std::string bytes) {
  if (auto key = key_of(dos_name)) store(*key, std::move(bytes));
}

void MemoryFiles::put_keeping_stamp(std::string_view dos_name, std::string bytes) {
  auto key = key_of(dos_name);
  if (!key) return;
  auto it = files_.find(*key);
  if (it == files_.end()) return;
  // Only the write number is kept. The size in a stamp is taken from the bytes, so the stamp stays
  // equal only if the new bytes have the old length.
  it->second.bytes = std::make_shared<const std::string>(std::move(bytes));
}

// The pointer is into the stored bytes: use it before the file is next written or removed, which
// may free them.
const std::string* MemoryFiles::get(std::string_view dos_name) const {
  auto key = key_of(dos_name);
  if (!key) return nullptr;
  auto it = files_.find(*key);
  return it == files_.end() ? nullptr : it->second.bytes.get();
}

void MemoryFiles::remove(std::string_view dos_name) {
  if (auto key = key_of(dos_name)) files_.erase(*key);
}

std::vector<std::string> MemoryFiles::names() const {
  std::vector<std::string> out;
  for (const auto& [key, stored] : files_) out.push_back(key);
  return out;
}

Result<std::optional<std::string>, FileFault> MemoryFiles::try_read(std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  auto it = files_.find(*key);
  // A missing file is an empty value, not a fault; faults are for names that have no key.
  if (it == files_.end()) return std::optional<std::string>();
  return std::optional<std::string>(*it->second.bytes);
}

Result<std::unique_ptr<NewFile>, FileFault> MemoryFiles::try_create(std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  // The name is checked now, but the file is stored at commit. The function keeps this, so the new
  // file must be committed while the MemoryFiles still exists. Of two files created under one
  // name, the last committed stays.
  return std::unique_ptr<NewFile>(std::make_unique<MemoryNewFile>(
      [this, k = std::move(*key)](std::string bytes) { store(k, std::move(bytes)); }));
}

Result<std::unique_ptr<NewFile>, FileFault> MemoryFiles::try_create_like(std::string_view dos_name,
                                                                         std::string_view) {
  return try_create(dos_name);
}

Result<std::unique_ptr<RecordFile>, FileFault> MemoryFiles::try_open_records(
    std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  // Opening a missing file makes it, empty, and counts as a write.
  if (!files_.contains(*key)) store(*key, "");
  return std::unique_ptr<RecordFile>(std::make_unique<MemoryRecordFile>(files_[*key].bytes));
}

bool MemoryFiles::exists(std::string_view dos_name) { return get(dos_name) != nullptr; }

Result<std::optional<FileStamp>, FileFault> MemoryFiles::try_stamp(std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  auto it = files_.find(*key);
  if (it == files_.end()) return std::optional<FileStamp>();
  return std::optional<FileStamp>(
      FileStamp{static_cast<std::int64_t>(it->second.bytes->size()), it->second.written});
}

Result<std::unique_ptr<FolderLock>, FileFault> MemoryFiles::try_lock_folder(
    std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  // The lock covers the whole folder of the named file: C:\DATA\FORCE.INF locks C:\DATA, and
  // C:\FORCE.INF locks C:. The key has at least one component, so the backslash is always found.
  std::string folder = key->substr(0, key->find_last_of('\\'));
  // insert reports false when the folder is already in the set, so one step both tests and takes
  // the lock.
  if (!locked_->insert(folder).second) {
    return FileFault{"File already open", std::string(dos_name)};
  }
  return std::unique_ptr<FolderLock>(std::make_unique<MemoryFolderLock>(locked_, folder));
}

std::optional<FileFault> MemoryFiles::try_create_new(std::string_view dos_name,
                                                     std::string_view bytes) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  if (files_.contains(*key)) return FileFault{"File already exists", std::string(dos_name)};
  store(*key, std::string(bytes));
  return std::nullopt;
}

std::optional<FileFault> MemoryFiles::try_remove(std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  // Removing a missing file succeeds, unlike touching one.
  files_.erase(*key);
  return std::nullopt;
}

std::optional<FileFault> MemoryFiles::try_touch(std::string_view dos_name) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  auto it = files_.find(*key);
  if (it == files_.end()) return FileFault{"File not found", std::string(dos_name)};
  // A new write number over the same bytes: the stamp changes and the contents do not.
  it->second.written = ++writes_;
  return std::nullopt;
}

std::optional<FileFault> MemoryFiles::try_append(std::string_view dos_name,
                                                 std::string_view bytes) {
  auto key = key_of(dos_name);
  if (!key) return key.fault();
  auto it = files_.find(*key);
  // Joins old and new bytes in a fresh string, because record files may share the old one. A
  // missing file starts out empty and is made here.
  store(*key, (it == files_.end() ? std::string() : *it->second.bytes) + std::string(bytes));
  return std::nullopt;
}

}  // namespace crew
