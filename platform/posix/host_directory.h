#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crew {

// The names in a host directory, without "." and ".."; empty when it cannot
// be read.
std::vector<std::string> list_directory(const std::string& dir);

// True when `path` names a directory (symbolic links followed).
bool is_directory(const std::string& path);

// The canonical form of an existing path, symbolic links resolved; empty
// when it cannot be told.
std::string real_path(const std::string& path);

// True when `path` (canonical) is `base` (canonical) or lies below it.
bool is_within(const std::string& path, const std::string& base);

// True when the existing file at `path` lies, once its symbolic links are
// resolved, outside `folder` (by default the folder it is in): a link to a
// file elsewhere. False for a file or folder that cannot be told.
bool leads_outside(const std::string& path, const std::string& folder = {});

// `dir` and `name` joined by one slash.
std::string join_path(const std::string& dir, const std::string& name);

// Walks the directory components of a DOS name from `dir`: each component is
// matched against the entries regardless of case (an exact entry first) and
// must be a directory; ".." goes up. Returns the directory reached, or
// nullopt when a component is missing or is not a directory.
std::optional<std::string> walk_directories(std::string dir,
                                            const std::vector<std::string>& components);

}  // namespace crew
