#pragma once

#include <string>
#include <string_view>

namespace crew {

// Writes `bytes` as the host file `path` ("-" is standard output). A regular
// file is replaced whole or not at all: the bytes go to a new file beside it
// (with the old file's permissions, or 0666 less the umask) that is renamed
// over it once complete, so a failure (a full disk) leaves any old file as it
// was and no partial one. A path that names something else (a
// device, a pipe) is written to directly. Returns an empty text when done,
// otherwise "PATH: reason".
std::string write_output_file(const std::string& path, std::string_view bytes);

// Makes the directory unless it is there; an empty text when it is there
// afterwards, otherwise "DIR: reason".
std::string make_directory(const std::string& dir);

}  // namespace crew
