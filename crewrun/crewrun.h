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
inline constexpr int kExitUsage = 2;    // wrong use, a supposition that cannot be made; a file or
                                        // the printer cannot be reached

// What crewrun works on.
struct CrewrunContext {
  Files& files;  // the workplace: the current directory, with the drives
  Clock& clock;  // the date and time of the run sheet
  // The printer of the programs, opened the first time it is asked for.
  std::function<PrinterSink&()> printer;
  std::string folder;  // the workplace's folder as the run sheet and the page name it (UTF-8)
  // The current folder (a host path), where a relative -o FILE is written.
  std::string current_folder = ".";
  // The process ends right after the report (main()): the workplace loaded
  // is left for the end of the process to take back, not taken apart.
  bool ends_after = false;
};

// crewrun's main() but for the real devices: runs crewrun with its
// arguments (without the program name), writing to `out` and `err`, and
// returns the exit status. The one place where crewrun shows a standard error
// stop (a printer that fails): its message on `err` and exit status 2.
int crewrun_main(const std::vector<std::string>& args, const CrewrunContext& context,
                 std::ostream& out, std::ostream& err);

}  // namespace crew::crewrun
