#include "platform/posix/staging_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/posix/host_directory.h"
#include "platform/posix/temporary_files.h"
#include "platform/posix/write_all.h"

namespace crew {

namespace {

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string reason(int err) { return std::strerror(err); }

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Moves a file without ever replacing one at `to`: 0, or the errno (EEXIST
// when `to` is there).
int move_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
  // A file system that cannot rename so (NFS): a link never replaces either,
  // and the old name goes afterwards.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  err = errno;
  if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS) return err;
  // Nor links: the name looked at first, other writers being kept out.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Writes the journal that names the files to move, whole or not at all: as a
// temporary renamed into place, the folder flushed after it. 0 or the errno.
int write_journal(const std::string& folder, const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += n + "\n";
  TemporaryFile temp(join_path(folder, kStagingJournal), 0600);
  if (!temp.ok()) return temp.error();
  int err = write_all(temp.fd(), text);
  if (err == 0 && ::fsync(temp.fd()) != 0) err = errno;
  if (err == 0) err = temp.rename_into_place();
  if (err == 0) err = sync_folder(folder);
  return err;
}

// The names the journal of a staging folder names; empty when it cannot be
// read.
std::vector<std::string> read_journal(const std::string& folder) {
  std::vector<std::string> names;
  const int fd = ::open(join_path(folder, kStagingJournal).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return names;
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // a line not ended was never written whole
    std::string name = text.substr(at, end - at);
    if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..") {
      names.push_back(std::move(name));
    }
    at = end + 1;
  }
  return names;
}

bool remove_tree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  return !ec;
}

}  // namespace

int sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int synced = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // A folder that cannot be flushed at all keeps its entries as its file
  // system keeps them: there is nothing more a program can do.
  return synced != 0 && err != EINVAL ? err : 0;
}

StagingFolder::StagingFolder(std::string target) : target_(std::move(target)) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = temporary_path_for(target_);
    if (::mkdir(path.c_str(), 0700) == 0) {
      path_ = std::move(path);
      return;
    }
    error_ = errno;
    if (error_ != EEXIST) return;
  }
}

StagingFolder::~StagingFolder() {
  if (ok() && !placed_) remove_tree(path_);
}

int StagingFolder::give(mode_t mode, std::optional<gid_t> group) {
  if (group && ::chown(path_.c_str(), static_cast<uid_t>(-1), *group) != 0) return errno;
  // After the group: a change of group may take the set-group-ID bit away.
  if (::chmod(path_.c_str(), mode) != 0) return errno;
  return 0;
}

int StagingFolder::rename_into_place(mode_t mode, std::optional<gid_t> group) {
  if (const int err = give(mode, group)) return err;
  if (const int err = sync_folder(path_)) return err;
  if (::rename(path_.c_str(), target_.c_str()) != 0) return errno;
  placed_ = true;
  return sync_folder(parent_of(target_));
}

std::string StagingFolder::move_into_place(const std::vector<std::string>& names) {
  if (const int err = write_journal(path_, names)) {
    return base_of(path_) + ": its journal cannot be written: " + reason(err);
  }
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    const int err = move_no_replace(join_path(path_, name), join_path(target_, name));
    if (err == 0) {
      moved.push_back(name);
      continue;
    }
    const std::string problem = join_path(target_, name) + " cannot be written: " + reason(err);
    // Back out again, so that the target is as it was.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      if (move_no_replace(join_path(target_, *it), join_path(path_, *it)) != 0) {
        // The journal stays for the next look, which finishes the move.
        placed_ = true;
        return problem + "; part of it was moved in already, and the next crewdata init " +
               target_ + " finishes it";
      }
    }
    ::unlink(join_path(path_, kStagingJournal).c_str());
    return problem;
  }
  placed_ = true;
  if (const int err = sync_folder(target_)) {
    return target_ + " was written, but could not be flushed to the disk (" + reason(err) +
           "): it may not survive a power loss";
  }
  ::unlink(join_path(path_, kStagingJournal).c_str());
  remove_tree(path_);
  sync_folder(parent_of(target_));
  return {};
}

std::vector<CutStaging> cut_staging_folders(const std::string& target) {
  std::vector<CutStaging> cut;
  for (const StaleTemporary& t : stale_temporaries_in(parent_of(target), base_of(target), true)) {
    if (!t.folder) continue;
    struct stat st {};
    const bool journal = ::lstat(join_path(t.path, kStagingJournal).c_str(), &st) == 0;
    cut.push_back({t.path, journal});
  }
  return cut;
}

FinishedStaging finish_cut_staging(const CutStaging& cut, const std::string& target) {
  FinishedStaging done;
  if (cut.journal) {
    for (const std::string& name : read_journal(cut.path)) {
      const std::string from = join_path(cut.path, name);
      const std::string to = join_path(target, name);
      struct stat st {};
      if (::lstat(from.c_str(), &st) != 0) continue;  // moved before the cut
      const int err = move_no_replace(from, to);
      if (err == 0) {
        done.moved.push_back(name);
      } else if (err == EEXIST && same_file(from, to)) {
        // Linked in before the cut, its old name not yet removed.
        ::unlink(from.c_str());
        done.moved.push_back(name);
      } else if (err == EEXIST) {
        done.dropped.push_back(name);
      } else {
        done.problem = to + " cannot be written: " + reason(err);
        return done;
      }
    }
    if (const int err = sync_folder(target)) {
      done.problem = target + " could not be flushed to the disk: " + reason(err);
      return done;
    }
  }
  if (!remove_tree(cut.path)) done.problem = cut.path + " cannot be removed";
  sync_folder(parent_of(target));
  return done;
}

}  // namespace crew
