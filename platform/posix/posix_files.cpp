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
#include "platform/posix/shared_folder.h"
#include "platform/posix/staging_folder.h"
#include "platform/posix/temporary_files.h"
#include "platform/posix/write_all.h"

namespace crew {

namespace {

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

// "/w/FORCE.INF" gives "/w", "/FORCE.INF" gives "/", and a bare "FORCE.INF" gives ".".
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
  // The check is made on the open descriptor rather than the path, so the file tested is the very
  // file that is read later. A failed fstat() also ends as -2.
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
  // With records of 128 bytes, 500 of them take 64000 bytes and fit in one window of 65536.
  static constexpr std::size_t kWindow = 64 * 1024;

  // Takes over `fd`, which the destructor closes.
  PosixRecordFile(int fd, std::string dos_name) : fd_(fd), dos_name_(std::move(dos_name)) {}
  ~PosixRecordFile() override { ::close(fd_); }

  std::int64_t size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fatal_stop(file_error_name(errno), dos_name_);
    // The length is compared with the one noted at the last fill. A caller that has to notice
    // records added since then calls size() before it reads.
    if (st.st_size != window_file_size_) window_.clear();
    return st.st_size;
  }

  std::string read_at(std::int64_t offset, std::size_t length) override {
    // The window serves a read only when it holds the whole range. With 64000 bytes held from
    // offset 0, a read of 128 at 63872 ends exactly at 64000 and is served; one at 64000 fills the
    // window again. A read that runs past the end of the file therefore goes to the file each
    // time.
    if (offset < window_start_ || offset + static_cast<std::int64_t>(length) >
                                      window_start_ + static_cast<std::int64_t>(window_.size())) {
      fill_window(offset, length);
    }
    const auto from = static_cast<std::size_t>(offset - window_start_);
    // After a fill `from` is 0, and an empty window means that the offset is at or beyond the end
    // of the file. Near the end substr() returns what there is: 128 bytes asked at offset 128 of a
    // 138-byte file give 10.
    if (from >= window_.size()) return {};
    return window_.substr(from, length);
  }

 private:
  void fill_window(std::int64_t offset, std::size_t length) {
    // The length is taken before the bytes. If the file grows between the two calls, the next
    // size() sees a different length and drops the window.
    window_file_size_ = size();
    window_start_ = offset;
    // A request longer than the window is still read in full.
    window_ = pread_all(offset, std::max(length, kWindow));
  }

  std::string pread_all(std::int64_t offset, std::size_t length) {
    std::string buf(length, '\0');
    std::size_t got = 0;
    // pread() may deliver less than asked, so it is repeated until the buffer is full or it
    // returns 0 at the end of the file.
    while (got < length) {
      ssize_t n = ::pread(fd_, buf.data() + got, length - got,
                          static_cast<off_t>(offset) + static_cast<off_t>(got));
      if (n < 0) {
        if (errno == EINTR) continue;
        // The loop counts on fatal_stop() not returning, as `n` is negative here and would be
        // added to `got` below.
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
  // No file has this length, so the first size() always finds a difference.
  std::int64_t window_file_size_ = -1;
};

// A temporary file beside the file it replaces, renamed over it by commit().
class PosixNewFile : public NewFile {
 public:
  PosixNewFile(std::unique_ptr<TemporaryFile> temp, std::string dos_name)
      : temp_(std::move(temp)), dos_name_(std::move(dos_name)) {}

  std::optional<FileFault> write(std::string_view bytes) override {
    if (int e = write_all(temp_->fd(), bytes)) return fault_of(e, dos_name_);
    return std::nullopt;
  }

  std::optional<FileFault> sync() override {
    if (::fsync(temp_->fd()) != 0) return fault_of(errno, dos_name_);
    return std::nullopt;
  }

  std::optional<FileFault> commit() override {
    if (int e = temp_->rename_into_place()) return fault_of(e, dos_name_);
    return std::nullopt;
  }

 private:
  std::unique_ptr<TemporaryFile> temp_;  // removed with it unless committed
  std::string dos_name_;
};

class PosixFolderLock : public FolderLock {
 public:
  explicit PosixFolderLock(int fd) : fd_(fd) {}
  ~PosixFolderLock() override { ::close(fd_); }  // closing the last descriptor unlocks

 private:
  int fd_;
};

// Where a file at host path `path` is written: the file itself, or for a
// symbolic link the file it leads to (which the resolution of the name has
// found within its drive's folder), so that the link stays a link. A link
// that leads to nothing is refused: where it would lead cannot be checked.
Result<std::string, FileFault> written_path(const std::string& path, std::string_view dos_name) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::string target = real_path(path);
  if (target.empty()) {
    return FileFault{"Path/File access error", std::string(dos_name),
                     "a symbolic link to a file that is not there"};
  }
  return target;
}

// What a new file takes its permissions and group from: the old file it
// replaces, the file it copies, or for a new file the folder it is made in.
struct Likeness {
  mode_t mode = 0;
  gid_t group = 0;
  const char* failure = "";  // what could not be given, for the message
};

// A new file to replace the file at host path `link_or_file` (named
// `dos_name`), written through a symbolic link, like the file `model` (a
// copy of it) when given, else like the old file, else like a new file of
// its folder (new_file_mode, the folder's group).
Result<std::unique_ptr<NewFile>, FileFault> create_beside(const std::string& link_or_file,
                                                          std::string_view dos_name,
                                                          const struct stat* model) {
  auto written = written_path(link_or_file, dos_name);
  if (!written) return written.fault();
  const std::string& path = *written;
  struct stat st {};
  const bool replacing = ::stat(path.c_str(), &st) == 0;
  if (replacing && !S_ISREG(st.st_mode)) return not_regular(dos_name);
  Likeness like;
  if (model != nullptr) {
    like = {static_cast<mode_t>(model->st_mode & 07777), model->st_gid,
            "the permissions of the file it copies cannot be given to it"};
  } else if (replacing) {
    like = {static_cast<mode_t>(st.st_mode & 07777), st.st_gid,
            "the permissions of the old file cannot be kept"};
  } else {
    const std::string folder = parent_of(path);
    like = {new_file_mode(folder), group_of_folder(folder),
            "the permissions of the workplace's files cannot be given to it"};
  }
  auto temp = std::make_unique<TemporaryFile>(path, like.mode);
  if (!temp->ok()) return fault_of(temp->error(), dos_name);
  if (const int e = give_group_and_mode(temp->fd(), like.group, like.mode)) {
    return FileFault{file_error_name(e), std::string(dos_name), like.failure};
  }
  return std::unique_ptr<NewFile>(
      std::make_unique<PosixNewFile>(std::move(temp), std::string(dos_name)));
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
  // A drive of 0 means that the name has no drive letter.
  if (drive == 0) return current_dir_;
  std::optional<std::string> dir = env_ ? env_(drive_variable(drive)) : std::nullopt;
  // An unset variable, an empty one and one that names no directory all count as an unmapped
  // drive.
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

std::vector<std::string> PosixFiles::folder_entries(std::string_view dos_folder) {
  std::vector<std::string> names;
  auto path = resolve(dos_folder);
  if (!path) return names;
  DIR* dir = ::opendir(path->c_str());
  if (dir == nullptr) return names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    struct stat st {};
    if (::stat((*path + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      names.push_back(name);
    }
  }
  ::closedir(dir);
  return names;
}

bool PosixFiles::exists(std::string_view dos_name) {
  auto path = resolve(dos_name);
  // Every fault counts as "not there", so the caller cannot tell a missing drive from a missing
  // file.
  if (!path) return false;
  struct stat st {};
  return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Result<std::optional<FileStamp>, FileFault> PosixFiles::try_stamp(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0) {
    // A missing file is a successful answer without a stamp, not a fault.
    if (errno == ENOENT) return std::optional<FileStamp>();
    return fault_of(errno, dos_name);
  }
  if (!S_ISREG(st.st_mode)) return not_regular(dos_name);
  const std::int64_t modified =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return std::optional<FileStamp>(FileStamp{static_cast<std::int64_t>(st.st_size), modified});
}

namespace {

// Writes all of `bytes` to `fd`; the errno of a failure, or 0.
int write_whole(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

std::optional<FileFault> PosixFiles::try_create_new(std::string_view dos_name,
                                                    std::string_view bytes) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  struct stat st {};
  if (::lstat(path->c_str(), &st) == 0) return fault_of(EEXIST, dos_name);
  // The file is written whole as a temporary of its own, then linked to the
  // name: link() either makes the name or fails with EEXIST, on NFS too,
  // where O_EXCL did not always hold. It is given what a new file of its
  // folder is given, so that whoever shares the workplace can read it.
  const std::string folder = parent_of(*path);
  const mode_t mode = new_file_mode(folder);
  const gid_t group = group_of_folder(folder);
  TemporaryFile temp(*path, mode);
  if (!temp.ok()) return fault_of(temp.error(), dos_name);
  int e = give_group_and_mode(temp.fd(), group, mode);
  if (e == 0) e = write_whole(temp.fd(), bytes);
  if (e == 0 && ::fsync(temp.fd()) != 0) e = errno;
  if (e == 0) e = temp.close();
  if (e != 0) return fault_of(e, dos_name);
  // The temporary's own name goes with it as it is destroyed.
  if (::link(temp.path().c_str(), path->c_str()) == 0) return std::nullopt;
  e = errno;
  if (e != EPERM && e != ENOTSUP && e != EOPNOTSUPP && e != EXDEV) return fault_of(e, dos_name);
  // A file system without links: exclusive creation.
  const int excl = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (excl < 0) return fault_of(errno, dos_name);
  e = give_group_and_mode(excl, group, mode);
  if (e == 0) e = write_whole(excl, bytes);
  if (e == 0 && ::fsync(excl) != 0) e = errno;
  if (::close(excl) != 0 && e == 0) e = errno;
  if (e != 0) {
    ::unlink(path->c_str());
    return fault_of(e, dos_name);
  }
  return std::nullopt;
}

std::optional<FileFault> PosixFiles::try_remove(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) return fault_of(errno, dos_name);
  return std::nullopt;
}

std::optional<FileFault> PosixFiles::try_touch(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  if (::utimensat(AT_FDCWD, path->c_str(), nullptr, 0) != 0) return fault_of(errno, dos_name);
  return std::nullopt;
}

std::optional<FileFault> PosixFiles::try_append(std::string_view dos_name, std::string_view bytes) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  int fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  int e = 0;
  if (fd < 0 && errno == ENOENT) {
    // Made as a new file of its folder is made: its group, the permissions
    // that let whoever shares the workplace append to it too.
    const std::string folder = parent_of(*path);
    const mode_t mode = new_file_mode(folder);
    fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, mode);
    if (fd >= 0) e = give_group_and_mode(fd, group_of_folder(folder), mode);
  }
  if (fd < 0) return fault_of(errno, dos_name);
  if (e == 0) e = write_whole(fd, bytes);
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && e == 0) e = errno;
  if (e != 0) return fault_of(e, dos_name);
  return std::nullopt;
}

std::optional<FileFault> PosixFiles::try_make_folder(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  // With the permissions and the group of the folder that holds it.
  if (const int e = make_shared_folder(*path)) return fault_of(e, dos_name);
  if (!is_directory(*path)) return fault_of(ENOTDIR, dos_name);
  return std::nullopt;
}

std::optional<FileFault> PosixFiles::try_sync_folder(std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  // The folder the file was renamed in: its link's target's, for a link.
  auto written = written_path(*path, dos_name);
  if (!written) return written.fault();
  if (const int e = sync_folder(parent_of(*written))) return fault_of(e, dos_name);
  return std::nullopt;
}

// The lock covers the folder that holds the file, so two names in one folder compete for the same
// lock. The file itself need not exist.
Result<std::unique_ptr<FolderLock>, FileFault> PosixFiles::try_lock_folder(
    std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  const int fd = ::open(parent_of(*path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fault_of(errno, dos_name);
  // The lock is tried every 10 ms for about a second, on a clock that changes to the system time
  // do not affect.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      return std::unique_ptr<FolderLock>(std::make_unique<PosixFolderLock>(fd));
    }
    // Kept at once, because the calls that follow may change errno.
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

Result<std::optional<Files::Tail>, FileFault> PosixFiles::try_read_tail(std::string_view dos_name,
                                                                        std::size_t max_bytes) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  const int fd = open_regular(*path);
  if (fd == -2) return not_regular(dos_name);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<Tail>();
    return fault_of(errno, dos_name);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return fault_of(e, dos_name);
  }
  Tail t;
  t.length = static_cast<std::int64_t>(st.st_size);
  const std::size_t want = std::min<std::size_t>(max_bytes, static_cast<std::size_t>(st.st_size));
  t.bytes.resize(want);
  const off_t start = static_cast<off_t>(st.st_size) - static_cast<off_t>(want);
  std::size_t done = 0;
  while (done < want) {
    const ssize_t n =
        ::pread(fd, t.bytes.data() + done, want - done, start + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int e = n < 0 ? errno : EIO;
      ::close(fd);
      return fault_of(e, dos_name);
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return std::optional<Tail>(std::move(t));
}

Result<std::optional<std::string>, FileFault> PosixFiles::try_read_start(std::string_view dos_name,
                                                                         std::size_t limit) {
  auto read = read_whole(dos_name, false, limit);
  if (!read) return read.fault();
  if (!*read) return std::optional<std::string>();
  return std::optional<std::string>(std::move((*read)->bytes));
}

Result<std::optional<StampedBytes>, FileFault> PosixFiles::read_whole(std::string_view dos_name,
                                                                      bool stamped,
                                                                      std::size_t limit) {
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
  while (read.bytes.size() < limit) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - read.bytes.size()));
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
  return create_beside(*path, dos_name, nullptr);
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
  return create_beside(*path, dos_name, &st);
}

Result<std::unique_ptr<RecordFile>, FileFault> PosixFiles::try_open_records(
    std::string_view dos_name) {
  auto path = resolve(dos_name);
  if (!path) return path.fault();
  int fd = open_regular(*path);
  if (fd == -1 && errno == ENOENT) {
    // Made empty, as a new file of its folder: its group, the permissions
    // of the data files there.
    const std::string folder = parent_of(*path);
    const mode_t mode = new_file_mode(folder);
    int created = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (created < 0 && errno != EEXIST) return fault_of(errno, dos_name);
    if (created >= 0) {
      give_group_and_mode(created, group_of_folder(folder), mode);
      ::close(created);
    }
    fd = open_regular(*path);
  }
  if (fd == -2) return not_regular(dos_name);
  if (fd < 0) return fault_of(errno, dos_name);
  return std::unique_ptr<RecordFile>(std::make_unique<PosixRecordFile>(fd, std::string(dos_name)));
}

// The folder of the temporaries of a DOS name: the folder that holds the
// named file, or the named folder itself when the name ends with a separator.
std::optional<std::string> PosixFiles::temporaries_folder(std::string_view dos_name) const {
  auto path = resolve(dos_name);
  if (!path) return std::nullopt;
  const bool folder = !dos_name.empty() && (dos_name.back() == '\\' || dos_name.back() == '/');
  return folder ? *path : parent_of(*path);
}

std::vector<std::string> PosixFiles::temporaries_folders(
    const std::vector<std::string>& dos_names) const {
  std::vector<std::string> folders;
  for (const std::string& name : dos_names) {
    std::optional<std::string> folder = temporaries_folder(name);
    if (!folder || std::find(folders.begin(), folders.end(), *folder) != folders.end()) continue;
    folders.push_back(std::move(*folder));
  }
  return folders;
}

std::vector<std::string> PosixFiles::stale_temporaries(const std::vector<std::string>& dos_names) {
  std::vector<std::string> found;
  for (const std::string& folder : temporaries_folders(dos_names)) {
    for (const StaleTemporary& t : stale_temporaries_in(folder)) found.push_back(t.path);
  }
  return found;
}

std::vector<std::string> PosixFiles::remove_stale_temporaries(
    const std::vector<std::string>& dos_names) {
  std::vector<std::string> removed;
  for (const std::string& folder : temporaries_folders(dos_names)) {
    for (std::string& path : remove_stale_temporary_files(folder))
      removed.push_back(std::move(path));
  }
  return removed;
}

}  // namespace crew
