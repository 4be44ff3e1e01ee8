#include "platform/posix/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/temporary_files.h"
#include "platform/posix/write_all.h"

namespace crew {

namespace {

// "PATH: reason"; a file-size limit (EFBIG) is a full disk, as the
// programs name it.
std::string failure(const std::string& path, int err) {
  const std::string reason = std::strerror(err);
  if (err == ENOSPC || err == EDQUOT || err == EFBIG) return path + ": Disk full (" + reason + ")";
  return path + ": " + reason;
}

// Writes to an open descriptor and closes it; 0 or the errno of the failure.
int write_and_close(int fd, std::string_view bytes, bool sync) {
  int err = write_all(fd, bytes);
  // EINVAL means that the target does not support syncing, which is no loss of data.
  if (err == 0 && sync && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
  // The descriptor is closed even after a failed write, and the first error is the one kept.
  if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  return err;
}

}  // namespace

std::string write_output_file(const std::string& path, std::string_view bytes) {
  if (path == "-") {
    const int err = write_all(STDOUT_FILENO, bytes);
    return err == 0 ? std::string() : failure("standard output", err);
  }
  struct stat st {};
  const bool there = ::stat(path.c_str(), &st) == 0;
  if (there && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return failure(path, EISDIR);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failure(path, errno);
    const int err = write_and_close(fd, bytes, false);
    return err == 0 ? std::string() : failure(path, err);
  }
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // What an earlier run of a tool writing this file left when it was cut short.
  remove_stale_temporary_files(dir, base);
  // The old file's permissions stay; a new file gets 0666 less the umask.
  TemporaryFile temp(path, there ? (st.st_mode & 07777) : 0666);
  if (!temp.ok()) return failure(path, temp.error());
  if (there && ::fchmod(temp.fd(), st.st_mode & 07777) != 0) {
    return failure(path, errno) + " (its permissions cannot be set)";
  }
  int err = write_all(temp.fd(), bytes);
  if (err == 0 && ::fsync(temp.fd()) != 0 && errno != EINVAL) err = errno;
  if (err == 0) err = temp.rename_into_place();
  return err == 0 ? std::string() : failure(path, err);
}

std::string make_directory(const std::string& dir) {
  // EEXIST may also mean a plain file of that name, so stat() has the last word.
  if (::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return failure(dir, errno);
    if (!S_ISDIR(st.st_mode)) return failure(dir, ENOTDIR);
    return {};
  }
  return failure(dir, errno);
}

}  // namespace crew
