#pragma once

#include <string>
#include <string_view>

namespace crew {

// The folder that takes the printouts when CREW_PRINTER is not set, in the
// current directory (the workplace's folder).
inline constexpr const char* kDefaultPrintoutFolder = "PRINTOUT";

// Where printed bytes go: a file, a device, a command's standard input, ...
// Every failure to send ends the program through the standard error stop
// ("Device fault", "Out of paper", "Device timeout"), never silently.
class PrinterSink {
 public:
  PrinterSink() = default;
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;
  virtual ~PrinterSink() = default;

  // Sends bytes to the printer.
  virtual void write(std::string_view bytes) = 0;
  // A print job is complete (the report or list has been sent to its end);
  // sinks that collect jobs (a PDF per job) close one here.
  virtual void end_job() {}
  // Sends whatever is buffered; called before a hand-off and at the end of the
  // program, also after a standard error stop, so nothing printed is lost.
  virtual void flush() = 0;

  // Where the last print job went, for a message that names it: a file or
  // device, a PDF file, a command and what it said. Empty when not known.
  virtual std::string destination() const { return {}; }
};

}  // namespace crew
