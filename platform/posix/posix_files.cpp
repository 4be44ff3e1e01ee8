#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"

namespace crew {

namespace {

// The temporaries of a replacement: the final name, ".tmp" and six letters
// or digits.
constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kTempLetters = 6;

FileFault fault_of(int errnum, std::string_view dos_name) {
  return FileFault{file_error_name(errnum), std::string(dos_name)};
}

FileFault not_regular(std::string_view dos_name) {
  return FileFault{"Path/File access error", std::string(dos_name),
                   "not a regular file (a folder, a pipe or a device)"};
}

FileFault outside(std::string_view dos_name) {
  return FileFault{"Path/File access error", std::string(dos_name),
                   "the name leads outside the folder of its drive"};
}

// True when `name` is one of the temporaries of the file `file`: the file's
// name (in any letter case) and the mark and letters that mkstemp makes.
bool is_temp_name(std::string_view name, std::string_view file) {
  if (name.size() != file.size() + kTempMark.size() + kTempLetters) return false;
  if (!same_name_ignoring_case(name.substr(0, file.size()), file)) return false;
  const std::size_t mark = file.size();
  if (name.substr(mark, kTempMark.size()) != kTempMark) return false;
  for (char ch : name.substr(mark + kTempMark.size())) {
    const bool alnum =
        (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!alnum) return false;
  }
  return true;
}

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Opens a file for reading without waiting on it (a pipe or a device would
// block) and refuses anything but a regular file. -1 with `errno` set, or -2
// for a file that is not regular.
int open_regular(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -2;
  }
  // Reading a regular file never waits; the flag is dropped all the same.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Records are read through a window of kWindow bytes, read at once: a sort
// that reads all 500 records of EMPLFILE.INF one by one makes one read of
// the file rather than 500. The window is dropped when the file's length
// changes.
class PosixRecordFile : public RecordFile {
 public:
  static constexpr std::size_t kWindow = 64 * 1024;

  PosixRecordFile(int fd, std::string dos_name) : fd_(fd), dos_name_(std::move(dos_name)) {}
  ~PosixRecordFile() override { ::close(fd_); }

  std::int64_t size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fatal_stop(file_error_name(errno), dos_name_);
    if (st.st_size != window_file_size_) window_.clear();
    return st.st_size;
  }

  std::string read_at(std::int64_t offset, std::size_t length) override {
    if (offset < window_start_ || offset + static_cast<std::int64_t>(length) >
                                      window_start_ + static_cast<std::int64_t>(window_.size())) {
      fill_window(offset, length);
    }
    const auto from = static_cast<std::size_t>(offset - window_start_);
    if (from >= window_.size()) return {};
    return window_.substr(from, length);
  }

 private:
  void fill_window(std::int64_t offset, std::size_t length) {
    window_file_size_ = size();
    window_start_ = offset;
    window_ = pread_all(offset, std::max(length, kWindow));
  }

  std::string pread_all(std::int64_t offset, std::size_t length) {
    std::string buf(length, '\0');
    std::size_t got = 0;
    while (got < length) {
      ssize_t n = ::pread(fd_, buf.data() + got, length - got,
                          static_cast<off_t>(offset) + static_cast<off_t>(got));
      if (n < 0) {
        if (errno == EINTR) continue;
        fatal_stop(file_error_name(errno), dos_name_);
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    buf.resize(got);
    return buf;
  }

  int fd_;
  std::string dos_name_;
  std::string window_;
  std::int64_t window_start_ = 0;
  std::int64_t window_file_size_ = -1;
};

// A temporary file beside `path`, renamed over it by commit().
class PosixNewFile : public NewFile {
 public:
  PosixNewFile(int fd, std::string temp, std::string path, std::string dos_name)
      : fd_(fd), temp_(std::move(temp)), path_(std::move(path)), dos_name_(std::move(dos_name)) {}
  ~PosixNewFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
  }

  std::optional<FileFault> write(std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fault_of(errno, dos_name_);
      }
      done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
  }

  std::optional<FileFault> sync() override {
    if (::fsync(fd_) != 0) return fault_of(errno, dos_name_);
    return std::nullopt;
  }

  std::optional<FileFault> commit() override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fault_of(errno, dos_name_);
    if (::rename(temp_.c_str(), path_.c_str()) != 0) return fault_of(errno, dos_name_);
    committed_ = true;
    return std::nullopt;
  }

 private:
  int fd_;
  std::string temp_;
  std::string path_;
  std::string dos_name_;
  bool committed_ = false;
};

class PosixFolderLock : public FolderLock {
 public:
  explicit PosixFolderLock(int fd) : fd_(fd) {}
  ~PosixFolderLock() override { ::close(fd_); }  // closing the last descriptor unlocks

 private:
  int fd_;
};

// A new file to replace the file at host path `path` (named `dos_name`), with
// `permissions`, or with the old file's when not given.
Result<std::unique_ptr<NewFile>, FileFault> create_beside(const std::string& path,
                                                          std::string_view dos_name,
                                                          std::optional<mode_t> permissions) {
  // The old file's permissions stay (or the model's, when given); a new file
  // gets the usual 0666 less the umask, which open() applies.
  struct stat st {};
  const bool replacing = ::stat(path.c_str(), &st) == 0;
  if (replacing && !S_ISREG(st.st_mode)) return not_regular(dos_name);
  const bool keep = permissions || replacing;
  const mode_t mode = permissions ? *permissions : replacing ? (st.st_mode & 07777) : 0666;
  static unsigned counter = 0;
  unsigned seed =
      static_cast<unsigned>(std::time(nullptr)) ^ (static_cast<unsigned>(::getpid()) << 8);
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 1103515245u + 12345u + ++counter;
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string temp = path + std::string(kTempMark);
    unsigned bits = seed;
    for (std::size_t i = 0; i < kTempLetters; ++i) {
      temp += kLetters[bits % 62];
      bits = bits / 62 + seed * 7u;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fault_of(errno, dos_name);
    }
    if (keep && (mode & ~current_umask()) != mode && ::fchmod(fd, mode) != 0) {
      const int e = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return FileFault{file_error_name(e), std::string(dos_name),
                       permissions ? "the permissions of the file it copies cannot be given to it"
                                   : "the permissions of the old file cannot be kept"};
    }
    return std::unique_ptr<NewFile>(
        std::make_unique<PosixNewFile>(fd, std::move(temp), path, std::string(dos_name)));
  }
  return fault_of(EEXIST, dos_name);
}

}  // namespace

EnvLookup process_environment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) return std::nullopt;
    return std::string(v);
  };
}

PosixFiles::PosixFiles(std::string current_dir, EnvLookup env)
    : current_dir_(std::move(current_dir)),
      env_(std::move(env)),
      made_at_(static_cast<std::int64_t>(std::time(nullptr))) {}

std::optional<std::string> PosixFiles::drive_dir(char drive) const {
  if (drive == 0) return current_dir_;
  std::optional<std::string> dir = env_ ? env_(drive_variable(drive)) : std::nullopt;
  if (!dir || dir->empty() || !is_directory(*dir)) return std::nullopt;
  return dir;
}

const std::string& PosixFiles::real_folder(const std::string& dir) const {
  auto it = real_folders_.find(dir);
  if (it != real_folders_.end()) return it->second;
  std::string real = real_path(dir);
  if (real.empty()) {
    static const std::string kUnknown;
    return kUnknown;  // not kept: the folder may yet appear
  }
  return real_folders_.emplace(dir, std::move(real)).first->second;
}

Result<std::string, FileFault> PosixFiles::resolve(std::string_view dos_name, Lookup lookup) const {
  const FileFault path_not_found{"Path not found", std::string(dos_name)};
  DosName parsed = parse_dos_name(dos_name);
  std::optional<std::string> dir = drive_dir(parsed.drive);
  if (!dir) return path_not_found;
  if (parsed.components.empty()) return FileFault{"Bad file name", std::string(dos_name)};
  if (climbs_out(parsed)) return outside(dos_name);
  const std::string& base = real_folder(*dir);
  std::vector<std::string> dirs(parsed.components.begin(), parsed.components.end() - 1);
  std::optional<std::string> reached = walk_directories(*dir, dirs);
  if (!reached) return path_not_found;
  const std::string& last = parsed.components.back();
  const std::string as_written = join_path(*reached, last);
  std::string path = as_written;
  struct stat st {};
  bool found = false;
  if (lookup == Lookup::kNameFirst) {
    found = ::lstat(path.c_str(), &st) == 0;
    if (auto it = matched_.find(as_written); !found && it != matched_.end()) {
      path = it->second;
      found = ::lstat(path.c_str(), &st) == 0;
      if (!found) path = as_written;
    }
  }
  if (!found) {
    if (std::optional<std::string> entry = match_entry(list_directory(*reached), last)) {
      path = join_path(*reached, *entry);
      found = ::lstat(path.c_str(), &st) == 0;
      if (path != as_written) matched_[as_written] = path;
    }
  }
  // Only a symbolic link, on the way (a folder's) or the entry itself, can
  // lead elsewhere: the entry's own links are followed for each access, the
  // folders' once.
  const std::string& real = found && S_ISLNK(st.st_mode) ? real_path(path) : real_folder(*reached);
  if (!base.empty() && !real.empty() && !is_within(real, base)) return outside(dos_name);
  return path;
}

Result<std::string, FileFault> PosixFiles::try_host_path(std::string_view dos_name) {
  return resolve(dos_name);
}

bool PosixFiles::exists(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return false;
  struct stat st {};
  return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Result<std::optional<FileStamp>, FileFault> PosixFiles::try_stamp(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0) {
    if (errno == ENOENT) return std::optional<FileStamp>();
    return fault_of(errno, dos_name);
  }
  if (!S_ISREG(st.st_mode)) return not_regular(dos_name);
  const std::int64_t modified =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return std::optional<FileStamp>(FileStamp{static_cast<std::int64_t>(st.st_size), modified});
}

std::optional<FileFault> PosixFiles::try_sync_folder(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  const int fd = ::open(parent_of(*path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fault_of(errno, dos_name);
  const int synced = ::fsync(fd);
  const int e = errno;
  ::close(fd);
  // A folder that cannot be flushed at all (EINVAL) keeps its renames as its
  // file system keeps them: there is nothing more a program can do.
  if (synced != 0 && e != EINVAL) return fault_of(e, dos_name);
  return std::nullopt;
}

Result<std::unique_ptr<FolderLock>, FileFault> PosixFiles::try_lock_folder(
    std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  const int fd = ::open(parent_of(*path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fault_of(errno, dos_name);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      return std::unique_ptr<FolderLock>(std::make_unique<PosixFolderLock>(fd));
    }
    const int e = errno;
    if (e == EINTR) continue;
    if (e != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) {
      ::close(fd);
      if (e == EWOULDBLOCK) return FileFault{"File already open", std::string(dos_name)};
      return fault_of(e, dos_name);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

Result<std::optional<std::string>, FileFault> PosixFiles::try_read(std::string_view dos_name) {
  auto read = read_whole(dos_name, false);
  if (!read) return read.fault();
  if (!*read) return std::optional<std::string>();
  return std::optional<std::string>(std::move((*read)->bytes));
}

Result<std::optional<StampedBytes>, FileFault> PosixFiles::try_read_stamped(
    std::string_view dos_name) {
  return read_whole(dos_name, true);
}

Result<std::optional<StampedBytes>, FileFault> PosixFiles::read_whole(std::string_view dos_name,
                                                                      bool stamped) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  const int fd = open_regular(*path);
  if (fd == -2) return not_regular(dos_name);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<StampedBytes>();
    return fault_of(errno, dos_name);
  }
  StampedBytes read;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return fault_of(e, dos_name);
    }
    if (n == 0) break;
    read.bytes.append(buf, static_cast<std::size_t>(n));
  }
  // The stamp of the file as it stands after the read, from the file that
  // was read, whatever has been renamed over its name since.
  struct stat st {};
  if (stamped && ::fstat(fd, &st) == 0) {
    read.stamp =
        FileStamp{static_cast<std::int64_t>(st.st_size),
                  static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  } else if (stamped) {
    const int e = errno;
    ::close(fd);
    return fault_of(e, dos_name);
  }
  ::close(fd);
  return std::optional<StampedBytes>(std::move(read));
}

Result<std::unique_ptr<NewFile>, FileFault> PosixFiles::try_create(std::string_view dos_name) {
  auto path = resolve(dos_name, Lookup::kListing);
  if (!path) return path.fault();
  return create_beside(*path, dos_name, std::nullopt);
}

Result<std::unique_ptr<NewFile>, FileFault> PosixFiles::try_create_like(std::string_view dos_name,
                                                                        std::string_view model) {
  auto model_path = resolve(model);
  if (!model_path) return model_path.fault();
  struct stat st {};
  if (::stat(model_path->c_str(), &st) != 0) return fault_of(errno, model);
  if (!S_ISREG(st.st_mode)) return not_regular(model);
  auto path = resolve(dos_name, Lookup::kListing);
  if (!path) return path.fault();
  return create_beside(*path, dos_name, static_cast<mode_t>(st.st_mode & 07777));
}

Result<std::unique_ptr<RecordFile>, FileFault> PosixFiles::try_open_records(
    std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  int fd = open_regular(*path);
  if (fd == -1 && errno == ENOENT) {
    int created = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) return fault_of(errno, dos_name);
    if (created >= 0) ::close(created);
    fd = open_regular(*path);
  }
  if (fd == -2) return not_regular(dos_name);
  if (fd < 0) return fault_of(errno, dos_name);
  return std::unique_ptr<RecordFile>(std::make_unique<PosixRecordFile>(fd, std::string(dos_name)));
}

std::vector<std::string> PosixFiles::stale_temporaries(std::string_view dos_name) {
  std::vector<std::string> found;
  auto path = resolve(dos_name);
  if (!path) return found;
  const std::string dir = parent_of(*path);
  const std::string file = path->substr(path->rfind('/') + 1);
  for (const std::string& name : list_directory(dir)) {
    if (!is_temp_name(name, file)) continue;
    const std::string p = join_path(dir, name);
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_mtime >= made_at_) continue;  // perhaps another program's, at work
    found.push_back(p);
  }
  return found;
}

std::vector<std::string> PosixFiles::remove_stale_temporaries(std::string_view dos_name) {
  std::vector<std::string> removed;
  for (const std::string& p : stale_temporaries(dos_name)) {
    if (::unlink(p.c_str()) == 0) removed.push_back(p);
  }
  return removed;
}

}  // namespace crew
