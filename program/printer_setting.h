#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/printer_sink.h"

namespace crew {

// The printer destination that the setting CREW_PRINTER names (`setting`:
// its value, nullopt when it is not set):
//
//   not set, or empty   the file LPT1.PRN in `current_dir`, appended to
//   "|command args"     the standard input of the command, started without a
//                       shell (the words split at blanks), one run per job
//   "pdf:DIR"           each print job a PDF file of its own in DIR, on letter
//                       paper; "pdf-a4:DIR" on A4 (program/pdf_printer.h)
//   anything else       a file (appended to) or a device such as /dev/usb/lp0;
//                       a relative path is taken from `current_dir`
//
// This is the one place where the kinds of destination are told apart: a new
// kind (a directory of PDF files, say "pdf:DIR") is one more case here.
std::unique_ptr<PrinterSink> make_printer_sink(const std::optional<std::string>& setting,
                                               const std::string& current_dir);

// The file that takes the printed bytes when CREW_PRINTER is not set.
inline constexpr const char* kDefaultPrinterFile = "LPT1.PRN";

}  // namespace crew
