/*
 * Chooses the printer sink for a setting, testing the special forms first so that whatever matches
 * none of them is taken as a path. The PDF cases also receive the path of crewprint and a test
 * that tells whether a job prints anything.
 */
#include "program/printer_setting.h"

#include "pages/page_layout.h"
#include "platform/posix/exec_program_runner.h"
#include "platform/posix/host_directory.h"
#include "platform/posix/pdf_folder_sink.h"
#include "platform/posix/printer_sinks.h"

namespace crew {

const std::string_view kPrinterSettingWords =
    "where printing goes: not set, a PDF file for each print job in the folder PRINTOUT "
    "beside the data files; pdf:DIR (pdf-a4:DIR) PDF files in DIR; a path, appended to that "
    "file or device; |command, piped into the command (no shell)";

namespace {

// A job prints something when its layout holds a page.
bool job_prints_something(std::string_view job, bool a4) {
  // The job is laid out in full because its length says nothing: a job of set-up codes alone has
  // bytes but no page.
  pages::PageLayout layout(a4 ? pages::kA4 : pages::kLetter);
  layout.feed(job);
  return !layout.end_job().empty();
}

}  // namespace

std::unique_ptr<PrinterSink> make_printer_sink(const std::optional<std::string>& setting,
                                               const std::string& current_dir,
                                               const std::string& crewprint) {
  if (!setting || setting->empty()) {
    return std::make_unique<PdfFolderSink>(join_path(current_dir, kDefaultPrintoutFolder), false,
                                           crewprint, true, job_prints_something);
  }
  const std::string& s = *setting;
  if (s.front() == '|') return std::make_unique<CommandPrinterSink>(s.substr(1));
  if (is_pdf_printer_setting(s)) {
    return make_pdf_printer_sink(s, current_dir, crewprint, job_prints_something);
  }
  if (s.front() == '/') return std::make_unique<FilePrinterSink>(s);
  return std::make_unique<FilePrinterSink>(join_path(current_dir, s));
}

std::string crewprint_beside_this_program() {
  const std::string dir = executable_directory();
  if (std::optional<std::string> found = find_program_in(dir, "crewprint")) return *found;
  // With no crewprint found, the expected path is returned all the same, so the fault appears when
  // a job needs the program and not at start-up.
  return join_path(dir, "crewprint");
}

}  // namespace crew
