// crewrun: CREWSET's scheduling run from the command line, with the reason for
// every placement and every vacancy, the run sheet, the comparison of the
// answers, the page of the run and the run on data supposed in memory.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "crewrun/crewrun.h"
#include "history/author.h"
#include "platform/buffered_printer.h"
#include "platform/held_signals.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/system_clock.h"
#include "program/printer_setting.h"

int main(int argc, char** argv) {
  // crewrun takes nothing from the user's locale, and so never loads it: its
  // text is code page 437 turned into UTF-8 by its own tables, its names
  // compare by their ASCII letters, and its numbers are written with a point,
  // as the data files write them, all as in the C locale it runs in.
  // A report goes out in one write (a longer one in blocks this size).
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  crew::ignore_file_size_signal();
  crew::set_author_program("crewrun");
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  const std::string cwd = ec ? std::string(".") : here.string();
  try {
    const crew::EnvLookup env = crew::process_environment();
    crew::PosixFiles files(cwd, env);
    crew::SystemClock clock;
    std::unique_ptr<crew::PrinterSink> destination;
    std::unique_ptr<crew::BufferedPrinter> printer;
    const crew::crewrun::CrewrunContext context{
        .files = files,
        .clock = clock,
        .printer = [&]() -> crew::PrinterSink& {
          if (!printer) {
            destination = crew::make_printer_sink(env("CREW_PRINTER"), cwd,
                                                  crew::crewprint_beside_this_program());
            printer = std::make_unique<crew::BufferedPrinter>(*destination);
          }
          return *printer;
        },
        .folder = cwd,
        .current_folder = cwd,
        .ends_after = true,
    };
    const int status = crew::crewrun::crewrun_main(args, context, std::cout, std::cerr);
    std::cout.flush();
    return status;
  } catch (const std::exception& e) {
    std::cerr << "crewrun: internal error (" << e.what() << ")\n";
    return crew::crewrun::kExitProblem;
  }
}
