#pragma once

#include <string>
#include <string_view>

namespace crew::crewprint {

// Writes `bytes` as the file `path` ("-" is standard output). A regular file
// is replaced whole or not at all: the bytes go to a new file beside it that
// is renamed over it once complete, so a failure (a full disk) leaves any old
// file as it was and no partial one. A path that names something else (a
// device, a pipe) is written to directly. Returns an empty text when done,
// otherwise "PATH: reason".
std::string write_output_file(const std::string& path, std::string_view bytes);

// Makes the directory unless it is there; an empty text when it is there
// afterwards, otherwise "DIR: reason".
std::string make_directory(const std::string& dir);

}  // namespace crew::crewprint
