/*
 * Finds the data file an output path would land on by comparing file names first, then asking the
 * file system whether both folders are the same one.
 */
#include "crewrun/data_file_at.h"

#include <system_error>

namespace crew::crewrun {

namespace {

std::string lower(std::string s) {
  // Only A to Z are folded; other bytes must match exactly.
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // A bare name like roster.html has an empty parent path, taken as the current folder; an error
  // counts as a different folder.
  const bool same = std::filesystem::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, ec);
  return !ec && same;
}

}  // namespace

const reading::FileRead* data_file_at(const std::filesystem::path& path,
                                      const reading::FileReads& read) {
  const std::string name = lower(path.filename().string());
  for (const reading::FileRead& f : read) {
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
