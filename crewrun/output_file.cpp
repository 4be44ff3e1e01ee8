/*
 * Replaces a report file in one step, and finds the data file such a write would hit. The new
 * bytes take the target's name only once written, synced and closed without error. Until then the
 * first error is kept, and it removes the temporary file.
 */
#include "crewrun/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/fatal_stop.h"
#include "platform/posix/write_all.h"

namespace crew::crewrun {

namespace {

std::string lower(std::string s) {
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

// A bare file name has an empty parent path, which stands for the current folder. A folder that
// cannot be examined counts as different.
bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  const bool same = std::filesystem::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, ec);
  return !ec && same;
}

}  // namespace

std::optional<std::string> write_output_file(const std::filesystem::path& path,
                                             std::string_view bytes) {
  // Staying in the target's folder keeps the rename within one file system.
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return file_error_name(errno);
  // The mask can be read only by setting it. mkostemp creates the file as 0600; a mask of 022
  // makes it 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  int err = write_all(fd, bytes);
  if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
  if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return file_error_name(err);
  }
  return std::nullopt;
}

const workplace::FileRead* data_file_at(const std::filesystem::path& path,
                                        const std::vector<workplace::FileRead>& read) {
  const std::string name = lower(path.filename().string());
  for (const workplace::FileRead& f : read) {
    if (f.host_path.empty()) continue;
    const std::filesystem::path data(f.host_path);
    if (lower(data.filename().string()) == name &&
        same_folder(path.parent_path(), data.parent_path())) {
      return &f;
    }
  }
  return nullptr;
}

}  // namespace crew::crewrun
