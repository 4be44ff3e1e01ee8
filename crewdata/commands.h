#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace crew::crewdata {

// The exit statuses of the data tool.
inline constexpr int kExitOk = 0;          // done; check found nothing
inline constexpr int kExitProblems = 1;    // the data have problems; nothing was written
inline constexpr int kExitCannotRead = 2;  // wrong use, or a file cannot be read or written

// Runs the data tool with its arguments (without the program name), reading
// standard input from `in` and writing to `out` and `err`; returns the exit
// status.
int run_crewdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace crew::crewdata
