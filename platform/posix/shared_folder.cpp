/*
 * Works out what group and permissions new files and folders get from what is already in the
 * workplace. A caller takes a mode from new_file_mode and a group from group_of_folder, then
 * applies both to an open descriptor with give_group_and_mode. make_shared_folder copies both from
 * the parent folder. Both routes set the group before the mode.
 */
#include "platform/posix/shared_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/host_directory.h"

namespace crew {

namespace {

// The umask can be read only by setting another, so 0 is set and the old one put straight back.
mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

bool is_data_file_name(std::string_view name) {
  // At least one character must stand before the extension: "A.INF" passes, ".INF" does not.
  if (name.size() < 5) return false;
  const std::string_view ext = name.substr(name.size() - 4);
  return ext[0] == '.' && (ext[1] | 0x20) == 'i' && (ext[2] | 0x20) == 'n' &&
         (ext[3] | 0x20) == 'f';
}

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The permissions of the first data file in `folder`, by name.
std::optional<mode_t> data_file_mode(const std::string& folder) {
  std::vector<std::string> names = list_directory(folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!is_data_file_name(name)) continue;
    struct stat st {};
    if (::stat(join_path(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      // The mask drops execute and special bits: a data file of mode 0750 gives 0640.
      return st.st_mode & 0666;
    }
  }
  return std::nullopt;
}

}  // namespace

mode_t new_file_mode(const std::string& folder, const std::string& workplace) {
  if (std::optional<mode_t> mode = data_file_mode(folder)) return *mode;
  if (!workplace.empty()) {
    if (std::optional<mode_t> mode = data_file_mode(workplace)) return *mode;
  }
  struct stat st {};
  const mode_t usual = 0666 & ~current_umask();
  if (::stat(folder.c_str(), &st) != 0) return usual;
  // With umask 077 and a folder of mode 02770, 0600 gains 0060 and becomes 0660.
  return usual | (st.st_mode & 0066);
}

int give_group_and_mode(int fd, gid_t group, mode_t mode) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (st.st_gid != group) {
    // Only a member of the group may give it; anyone else keeps his own.
    (void)::fchown(fd, static_cast<uid_t>(-1), group);
  }
  if ((st.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) return errno;
  return 0;
}

gid_t group_of_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_gid : ::getegid();
}

int make_shared_folder(const std::string& path) {
  struct stat parent {};
  const bool told = ::stat(parent_of(path).c_str(), &parent) == 0;
  // Owner-only until the group is settled. A path already there counts as success and keeps its
  // own mode and group.
  if (::mkdir(path.c_str(), 0700) != 0) return errno == EEXIST ? 0 : errno;
  if (!told) return 0;
  if (parent.st_gid != group_of_folder(path)) {
    (void)::chown(path.c_str(), static_cast<uid_t>(-1), parent.st_gid);
  }
  // After the group: a change of group may take the set-group-ID bit away.
  if (::chmod(path.c_str(), parent.st_mode & 07777) != 0) return errno;
  return 0;
}

}  // namespace crew
