#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"

namespace crew {

namespace {

FileFault fault_of(int errnum, std::string_view dos_name) {
  return FileFault{file_error_name(errnum), std::string(dos_name)};
}

class PosixRecordFile : public RecordFile {
 public:
  PosixRecordFile(int fd, std::string dos_name) : fd_(fd), dos_name_(std::move(dos_name)) {}
  ~PosixRecordFile() override { ::close(fd_); }

  std::int64_t size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fatal_stop(file_error_name(errno), dos_name_);
    return st.st_size;
  }

  std::string read_at(std::int64_t offset, std::size_t length) override {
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

 private:
  int fd_;
  std::string dos_name_;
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

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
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
    : current_dir_(std::move(current_dir)), env_(std::move(env)) {}

std::optional<std::string> PosixFiles::drive_dir(char drive) const {
  if (drive == 0) return current_dir_;
  std::optional<std::string> dir = env_ ? env_(drive_variable(drive)) : std::nullopt;
  if (!dir || dir->empty() || !is_directory(*dir)) return std::nullopt;
  return dir;
}

Result<std::string, FileFault> PosixFiles::resolve(std::string_view dos_name) const {
  const FileFault path_not_found{"Path not found", std::string(dos_name)};
  DosName parsed = parse_dos_name(dos_name);
  std::optional<std::string> dir = drive_dir(parsed.drive);
  if (!dir) return path_not_found;
  if (parsed.components.empty()) return FileFault{"Bad file name", std::string(dos_name)};
  std::vector<std::string> dirs(parsed.components.begin(), parsed.components.end() - 1);
  std::optional<std::string> reached = walk_directories(std::move(*dir), dirs);
  if (!reached) return path_not_found;
  const std::string& last = parsed.components.back();
  if (last == "..") return join_path(*reached, last);
  std::optional<std::string> entry = match_entry(list_directory(*reached), last);
  return join_path(*reached, entry ? *entry : last);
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
  if (!S_ISREG(st.st_mode)) return fault_of(EISDIR, dos_name);
  const std::int64_t modified =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return std::optional<FileStamp>(FileStamp{static_cast<std::int64_t>(st.st_size), modified});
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
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return fault_of(errno, dos_name);
  }
  std::string content;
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
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(content));
}

Result<std::unique_ptr<NewFile>, FileFault> PosixFiles::try_create(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  std::string temp = *path + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fault_of(errno, dos_name);
  // Keep the old file's permissions; a new file gets the usual 0666 less umask.
  struct stat st {};
  mode_t mode = 0;
  if (::stat(path->c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  return std::unique_ptr<NewFile>(
      std::make_unique<PosixNewFile>(fd, std::move(temp), *path, std::string(dos_name)));
}

Result<std::unique_ptr<RecordFile>, FileFault> PosixFiles::try_open_records(
    std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    int created = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) return fault_of(errno, dos_name);
    if (created >= 0) ::close(created);
    fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return fault_of(errno, dos_name);
  return std::unique_ptr<RecordFile>(std::make_unique<PosixRecordFile>(fd, std::string(dos_name)));
}

}  // namespace crew
