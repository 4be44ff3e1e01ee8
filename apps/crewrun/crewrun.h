#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer_sink.h"

namespace crew::crewrun {

// The exit statuses of crewrun.
inline constexpr int kExitOk = 0;
inline constexpr int kExitProblem = 1;  // data CREWSET stops on, no work force, unknown employee
inline constexpr int kExitUsage = 2;    // wrong use; a file or the printer cannot be reached

// What crewrun works on.
struct CrewrunContext {
  Files& files;  // the workplace: the current directory, with the drives
  Clock& clock;  // the date and time of the run sheet
  // The printer of the programs, opened the first time it is asked for.
  std::function<PrinterSink&()> printer;
  std::string folder;  // the workplace's folder as the run sheet names it (UTF-8)
};

// Runs crewrun with its arguments (without the program name), writing to
// `out` and `err`; returns the exit status.
int run_crewrun(const std::vector<std::string>& args, const CrewrunContext& context,
                std::ostream& out, std::ostream& err);

}  // namespace crew::crewrun
