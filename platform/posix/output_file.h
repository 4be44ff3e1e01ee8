#pragma once

#include <string>
#include <string_view>

namespace crew {

// Writes `bytes` as the host file `path` ("-" is standard output). A regular
// file is replaced whole or not at all: the bytes go to one of the family's
// temporaries beside it (temporary_files.h; with the old file's permissions,
// or 0666 less the umask) that is renamed over it once complete, so a
// failure (a full disk, a file-size limit) or an ending signal leaves any
// old file as it was and no partial one; the stale temporaries of the same
// file, from a run cut short, are removed first. A path that names
// something else (a device, a pipe) is written to directly. Returns an
// empty text when done, otherwise "PATH: reason" (a full disk and a
// file-size limit are "PATH: Disk full (...)").
std::string write_output_file(const std::string& path, std::string_view bytes);

// Makes the directory unless it is there; an empty text when it is there
// afterwards, otherwise "DIR: reason".
std::string make_directory(const std::string& dir);

}  // namespace crew
