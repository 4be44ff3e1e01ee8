/*
 * Recognises the two PDF prefixes of a printer setting and turns the rest of the setting into the
 * folder and paper size of a PDF sink.
 */
#include "program/pdf_printer.h"

#include "pages/pdf_job_sink.h"
#include "platform/posix/host_directory.h"
#include "platform/posix/system_clock.h"

namespace crew {

namespace {

constexpr std::string_view kLetterPrefix = "pdf:";
constexpr std::string_view kA4Prefix = "pdf-a4:";

}  // namespace

bool is_pdf_printer_setting(std::string_view setting) {
  return setting.starts_with(kLetterPrefix) || setting.starts_with(kA4Prefix);
}

std::unique_ptr<PrinterSink> make_pdf_printer_sink(std::string_view setting,
                                                   const std::string& current_dir) {
  // Testing for A4 alone is enough, as the precondition leaves "pdf:" as the other case:
  // "pdf-a4:spool" is cut after 7 characters, "pdf:spool" after 4.
  const bool a4 = setting.starts_with(kA4Prefix);
  std::string dir(setting.substr(a4 ? kA4Prefix.size() : kLetterPrefix.size()));
  if (dir.empty()) {
    dir = current_dir;
  } else if (dir.front() != '/') {
    dir = join_path(current_dir, dir);
  }
  return std::make_unique<pages::PdfJobSink>(
      dir, [] { return SystemClock().now(); }, a4 ? pages::kA4 : pages::kLetter);
}

}  // namespace crew
