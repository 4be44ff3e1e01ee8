#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer_sink.h"

namespace crew {

// The printer destination that the setting CREW_PRINTER names (`setting`:
// its value, nullopt when it is not set):
//
//   not set, or empty   each print job a PDF file of its own in the folder
//                       PRINTOUT of `current_dir`, made at the first job
//   "|command args"     the standard input of the command, started without a
//                       shell (the words split at blanks), one run per job
//   "pdf:DIR"           each print job a PDF file of its own in DIR, on letter
//                       paper; "pdf-a4:DIR" on A4 (platform/posix/pdf_folder_sink.h)
//   anything else       a file (appended to) or a device such as /dev/usb/lp0;
//                       a relative path is taken from `current_dir`
//
// The PDF files are drawn by the program `crewprint` (its path), started for
// each job. This is the one place where the kinds of destination are told
// apart: a new kind is one more case here.
std::unique_ptr<PrinterSink> make_printer_sink(const std::optional<std::string>& setting,
                                               const std::string& current_dir,
                                               const std::string& crewprint);

// What CREW_PRINTER does, in the words of --help ("where printing goes: not
// set, ..."), one paragraph for every program and tool that prints, kept
// beside the function that does it.
extern const std::string_view kPrinterSettingWords;

// The crewprint that the programs start: the one beside their own executable.
std::string crewprint_beside_this_program();

}  // namespace crew
