#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workplace/workplace_reader.h"

namespace crew::crewrun {

// Writes `bytes` to the file at `path`, replacing it whole: into a new file
// beside it, flushed, then renamed over it, so that a failure leaves an old
// file as it was. Returns the error's name ("Permission denied", "Path not
// found", "Disk full", ...), or nullopt.
std::optional<std::string> write_output_file(const std::filesystem::path& path,
                                             std::string_view bytes);

// The data file among `read` that `path` would write over: the same folder
// and the same name, letter case aside (the programs find their files
// regardless of case). nullptr when there is none.
const workplace::FileRead* data_file_at(const std::filesystem::path& path,
                                        const std::vector<workplace::FileRead>& read);

}  // namespace crew::crewrun
