#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sample/sample.h"

namespace crew::crewdata {

using sample::FilesOfFolder;

// The exit statuses of the data tool.
inline constexpr int kExitOk = 0;          // done; check found nothing
inline constexpr int kExitProblems = 1;    // the data have problems; nothing was written
inline constexpr int kExitCannotRead = 2;  // wrong use, or a file cannot be read or written

// Runs the data tool with its arguments (without the program name), reading
// standard input from `in` and writing to `out` and `err`; returns the exit
// status. `files_of` gives the files of a workplace folder (by default the
// host's, with the drive letters of the environment). A standard error stop
// on the way ends the tool with "crewdata: MESSAGE" on `err` and
// kExitCannotRead.
int run_crewdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err, const FilesOfFolder& files_of = nullptr);

}  // namespace crew::crewdata
