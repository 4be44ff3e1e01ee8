/*
 * Makes temporary files beside their final names and finds those that earlier runs left behind. A
 * name is the final name, a mark and six random letters or digits, and final_name_of_temporary
 * undoes what temporary_path_for builds, so the two must change together. TemporaryFile creates
 * such a file, renames it into place, or removes it on destruction. Leftovers are told from files
 * in use by a modification time before this program's start.
 */
#include "platform/posix/temporary_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <random>

#include "platform/dos_name.h"
#include "platform/posix/host_directory.h"

namespace crew {

namespace {

constexpr std::size_t kLetters = 6;

// Taken as the program's image is loaded, before main().
const std::int64_t g_started = static_cast<std::int64_t>(std::time(nullptr));

bool is_letter_or_digit(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

std::string random_letters() {
  static constexpr char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Each thread has its own generator, seeded once at its first use, so no lock is needed.
  thread_local std::mt19937 random([] {
    std::random_device device;
    std::seed_seq seed{device(), static_cast<unsigned>(std::time(nullptr)),
                       static_cast<unsigned>(::getpid())};
    return std::mt19937(seed);
  }());
  // sizeof counts the closing NUL: 63 bytes for 62 characters, so the highest index is 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string letters;
  for (std::size_t i = 0; i < kLetters; ++i) letters += kAlphabet[pick(random)];
  return letters;
}

// Strictly earlier, in whole seconds: a file last changed in the very second the program started
// is not stale.
bool is_stale(const struct stat& st) { return st.st_mtime < g_started; }

}  // namespace

std::optional<std::string> final_name_of_temporary(std::string_view entry) {
  // An entry of just the mark and six letters is refused too, as it would leave an empty final
  // name. For "w.crewtmp-Ab12Cd" the mark begins at 16 - 6 - 9 = 1, which gives "w".
  if (entry.size() <= kTemporaryMark.size() + kLetters) return std::nullopt;
  const std::size_t mark = entry.size() - kLetters - kTemporaryMark.size();
  if (entry.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return std::nullopt;
  if (!std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(mark + kTemporaryMark.size()),
                   entry.end(), is_letter_or_digit)) {
    return std::nullopt;
  }
  return std::string(entry.substr(0, mark));
}

std::string temporary_path_for(const std::string& final_path) {
  return final_path + std::string(kTemporaryMark) + random_letters();
}

std::int64_t program_start_time() { return g_started; }

TemporaryFile::TemporaryFile(const std::string& final_path, mode_t mode) : final_path_(final_path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = temporary_path_for(final_path);
    // O_EXCL makes a name already taken fail with EEXIST, and new letters are then tried, up to
    // 100 times. Any other error ends the attempts.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) return;
    error_ = errno;
    if (error_ != EEXIST) break;
  }
  // With no path left, the destructor has nothing to unlink.
  path_.clear();
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  // Once more after a failure that may pass (an I/O error of a network
  // share): what stays is removed as stale by the next program to start.
  if (!gone_ && !path_.empty() && ::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    ::unlink(path_.c_str());
  }
}

int TemporaryFile::close() {
  if (fd_ < 0) return 0;
  const int fd = fd_;
  // Forgotten before the close, so that neither a second call nor the destructor closes a number
  // that may have been given out again.
  fd_ = -1;
  closed_ = true;
  // A close interrupted by a signal has closed the file all the same.
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

int TemporaryFile::rename_into_place() {
  // Nothing is flushed here, and the descriptor is gone afterwards: a caller that needs the
  // contents on disk must fsync before this call.
  if (const int err = close()) return err;
  if (::rename(path_.c_str(), final_path_.c_str()) != 0) return errno;
  gone_ = true;
  return 0;
}

std::vector<StaleTemporary> stale_temporaries_in(const std::string& folder,
                                                 std::string_view final_name, bool folders) {
  std::vector<StaleTemporary> found;
  std::vector<std::string> names = list_directory(folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::optional<std::string> of = final_name_of_temporary(name);
    // An empty final_name lets the temporaries of all names through.
    if (!of || (!final_name.empty() && !same_name_ignoring_case(*of, final_name))) continue;
    const std::string path = join_path(folder, name);
    struct stat st {};
    // lstat does not follow links, so a symbolic link is neither a file nor a folder below and is
    // left out.
    if (::lstat(path.c_str(), &st) != 0 || !is_stale(st)) continue;
    if (S_ISREG(st.st_mode)) {
      found.push_back({path, false});
    } else if (folders && S_ISDIR(st.st_mode)) {
      found.push_back({path, true});
    }
  }
  return found;
}

std::vector<std::string> remove_stale_temporary_files(const std::string& folder,
                                                      std::string_view final_name) {
  std::vector<std::string> removed;
  for (const StaleTemporary& t : stale_temporaries_in(folder, final_name)) {
    // A file that cannot be unlinked is passed over and missing from the result.
    if (::unlink(t.path.c_str()) == 0) removed.push_back(t.path);
  }
  return removed;
}

}  // namespace crew
