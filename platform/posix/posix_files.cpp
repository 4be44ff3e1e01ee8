#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"

namespace crew {

EnvLookup process_environment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) return std::nullopt;
    return std::string(v);
  };
}

class PosixRecordFile : public RecordFile {
 public:
  PosixRecordFile(PosixFiles& owner, int fd, std::string path, std::string dos_name)
      : owner_(owner), fd_(fd), path_(std::move(path)), dos_name_(std::move(dos_name)) {}
  ~PosixRecordFile() override { ::close(fd_); }

  std::int64_t size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fatal_stop(file_error_name(errno), dos_name_);
    return st.st_size;
  }

  std::string read_at(std::int64_t offset, std::size_t length) override {
    if (int e = owner_.before_read(path_)) fatal_stop(file_error_name(e), dos_name_);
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
  PosixFiles& owner_;
  int fd_;
  std::string path_;
  std::string dos_name_;
};

PosixFiles::PosixFiles(std::string current_dir, EnvLookup env)
    : current_dir_(std::move(current_dir)), env_(std::move(env)) {}

std::string PosixFiles::drive_dir(char drive, std::string_view dos_name) {
  if (drive == 0) return current_dir_;
  std::optional<std::string> dir = env_ ? env_(drive_variable(drive)) : std::nullopt;
  if (!dir || dir->empty() || !is_directory(*dir)) {
    fatal_stop("Path not found", std::string(dos_name));
  }
  return *dir;
}

std::string PosixFiles::resolve(std::string_view dos_name) {
  DosName parsed = parse_dos_name(dos_name);
  std::string dir = drive_dir(parsed.drive, dos_name);
  if (parsed.components.empty()) fatal_stop("Bad file name", std::string(dos_name));
  std::vector<std::string> dirs(parsed.components.begin(), parsed.components.end() - 1);
  std::optional<std::string> reached = walk_directories(std::move(dir), dirs);
  if (!reached) fatal_stop("Path not found", std::string(dos_name));
  const std::string& last = parsed.components.back();
  if (last == "..") return join_path(*reached, last);
  std::optional<std::string> entry = match_entry(list_directory(*reached), last);
  return join_path(*reached, entry ? *entry : last);
}

std::string PosixFiles::host_path(std::string_view dos_name) { return resolve(dos_name); }

bool PosixFiles::exists(std::string_view dos_name) {
  DosName parsed = parse_dos_name(dos_name);
  std::string dir = current_dir_;
  if (parsed.drive != 0) {
    std::optional<std::string> mapped = env_ ? env_(drive_variable(parsed.drive)) : std::nullopt;
    if (!mapped || mapped->empty() || !is_directory(*mapped)) return false;
    dir = *mapped;
  }
  if (parsed.components.empty()) return false;
  std::vector<std::string> dirs(parsed.components.begin(), parsed.components.end() - 1);
  std::optional<std::string> reached = walk_directories(std::move(dir), dirs);
  if (!reached) return false;
  std::optional<std::string> entry = match_entry(list_directory(*reached), parsed.components.back());
  if (!entry) return false;
  struct stat st {};
  return ::stat(join_path(*reached, *entry).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> PosixFiles::read_file(std::string_view dos_name) {
  std::string path = resolve(dos_name);
  if (int e = before_open(path)) fatal_stop(file_error_name(e), std::string(dos_name));
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    fatal_stop(file_error_name(errno), std::string(dos_name));
  }
  std::string content;
  char buf[65536];
  for (;;) {
    if (int e = before_read(path)) {
      ::close(fd);
      fatal_stop(file_error_name(e), std::string(dos_name));
    }
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      fatal_stop(file_error_name(e), std::string(dos_name));
    }
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

void PosixFiles::replace_file(std::string_view dos_name, std::string_view bytes) {
  std::string path = resolve(dos_name);
  std::string temp = path + ".tmpXXXXXX";
  if (int e = before_open(temp)) fatal_stop(file_error_name(e), std::string(dos_name));
  int fd = ::mkstemp(temp.data());
  if (fd < 0) fatal_stop(file_error_name(errno), std::string(dos_name));
  auto fail = [&](int e) {
    ::close(fd);
    ::unlink(temp.c_str());
    fatal_stop(file_error_name(e), std::string(dos_name));
  };
  // Keep the old file's permissions; a new file gets the usual 0666 less umask.
  struct stat st {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (int e = before_write(path)) fail(e);
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (bytes.empty()) {
    if (int e = before_write(path)) fail(e);
  }
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    fatal_stop(file_error_name(e), std::string(dos_name));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    fatal_stop(file_error_name(e), std::string(dos_name));
  }
}

std::unique_ptr<RecordFile> PosixFiles::open_records(std::string_view dos_name) {
  std::string path = resolve(dos_name);
  if (int e = before_open(path)) fatal_stop(file_error_name(e), std::string(dos_name));
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) fatal_stop(file_error_name(errno), std::string(dos_name));
    if (created >= 0) ::close(created);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) fatal_stop(file_error_name(errno), std::string(dos_name));
  return std::make_unique<PosixRecordFile>(*this, fd, path, std::string(dos_name));
}

}  // namespace crew
