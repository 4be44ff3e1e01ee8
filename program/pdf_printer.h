#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_sink.h"

namespace crew {

// True when a CREW_PRINTER setting names a directory of PDF files:
// "pdf:DIR" (letter paper) or "pdf-a4:DIR" (A4).
bool is_pdf_printer_setting(std::string_view setting);

// The printer that writes each print job as a PDF file of its own in DIR
// (pages/pdf_job_sink.h); a relative DIR is taken from `current_dir`, an empty
// one is `current_dir` itself. A directory that cannot take files, or a
// missing font, is the standard error stop here and now.
// REQUIRES: is_pdf_printer_setting(setting).
std::unique_ptr<PrinterSink> make_pdf_printer_sink(std::string_view setting,
                                                   const std::string& current_dir);

}  // namespace crew
