/*
 * Looks up host directories and tells where paths really lie. walk_directories descends one
 * component at a time, matching each against a fresh listing and checking it before the next step.
 * leads_outside resolves both paths first, because is_within compares plain text and links would
 * mislead it.
 */
#include "platform/posix/host_directory.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/dos_name.h"

namespace crew {

std::vector<std::string> list_directory(const std::string& dir) {
  std::vector<std::string> entries;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return entries;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") entries.push_back(std::move(n));
  }
  ::closedir(d);
  return entries;
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool leads_outside(const std::string& path, const std::string& folder) {
  const std::size_t slash = path.rfind('/');
  // A path such as "/x" needs its own case: the text before its slash is empty, and real_path("")
  // fails, which would make the answer false.
  const std::string own = slash == std::string::npos ? std::string(".")
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  const std::string base = real_path(folder.empty() ? own : folder);
  const std::string real = real_path(path);
  return !base.empty() && !real.empty() && !is_within(real, base);
}

std::string join_path(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::optional<std::string> walk_directories(std::string dir,
                                            const std::vector<std::string>& components) {
  for (const std::string& comp : components) {
    std::string next;
    if (comp == "..") {
      next = join_path(dir, comp);
    } else {
      // A name not listed is tried as given, since a folder may be searchable but unreadable and
      // then lists as empty.
      std::optional<std::string> entry = match_entry(list_directory(dir), comp);
      next = join_path(dir, entry ? *entry : comp);
    }
    if (!is_directory(next)) return std::nullopt;
    dir = std::move(next);
  }
  return dir;
}

std::string real_path(const std::string& path) {
  char buf[PATH_MAX];
  if (::realpath(path.c_str(), buf) == nullptr) return {};
  return buf;
}

bool is_within(const std::string& path, const std::string& base) {
  if (base == "/") return true;
  // The slash test keeps siblings out: with base "/a/b", "/a/bc" matches four characters but has
  // 'c' at index 4.
  return path == base || (path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
                          path[base.size()] == '/');
}

}  // namespace crew
