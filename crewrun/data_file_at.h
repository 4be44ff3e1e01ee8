#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reading/workplace_reader.h"

namespace crew::crewrun {

// The data file among `read` that `path` would write over: the same folder
// and the same name, letter case aside (the programs find their files
// regardless of case). nullptr when there is none.
const reading::FileRead* data_file_at(const std::filesystem::path& path,
                                      const reading::FileReads& read);

}  // namespace crew::crewrun
