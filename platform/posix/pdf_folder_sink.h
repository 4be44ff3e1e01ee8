#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_sink.h"

namespace crew {

// True when a CREW_PRINTER setting names a directory of PDF files:
// "pdf:DIR" (letter paper) or "pdf-a4:DIR" (A4).
bool is_pdf_printer_setting(std::string_view setting);

// Whether a print job's bytes put anything on paper (A4 or letter): a job of
// the printer set-up codes alone does not.
using PrintsSomething = std::function<bool(std::string_view job, bool a4)>;

// A printer that makes each print job a PDF file of its own in a folder. The
// bytes of a job are kept until it ends (end_job(), flush()); a job on which
// nothing is printed (`prints_something` says no) writes nothing. A job
// with something printed is handed to `crewprint --into DIR`, which lays it out
// and draws it as the printer would print it, and writes it under a new name
// (date, time and number): the drawing libraries are crewprint's, never the
// programs'. A crewprint that cannot be started or fails ends the program
// through the standard error stop "Device fault", naming the folder.
class PdfFolderSink : public PrinterSink {
 public:
  // `make_folder`: the folder is made at the first job with something
  // printed, when it is not there yet, with the permissions and group of
  // the folder that holds it (make_shared_folder); otherwise it must be
  // there already.
  PdfFolderSink(std::string dir, bool a4, std::string crewprint, bool make_folder,
                PrintsSomething prints_something);

  void write(std::string_view bytes) override;
  void end_job() override;
  void flush() override { end_job(); }
  // The PDF file of the last job with something printed; the folder before.
  std::string destination() const override { return last_file_.empty() ? dir_ : last_file_; }

 private:
  std::string dir_;
  std::string last_file_;
  bool a4_;
  std::string crewprint_;
  bool make_folder_;
  std::string job_;
  PrintsSomething prints_something_;
};

// The printer of a "pdf:DIR" setting; a relative DIR is taken from
// `current_dir`, an empty one is `current_dir` itself. A directory that is
// not there, or cannot take files, is the standard error stop here and now.
// REQUIRES: is_pdf_printer_setting(setting).
std::unique_ptr<PrinterSink> make_pdf_printer_sink(std::string_view setting,
                                                   const std::string& current_dir,
                                                   const std::string& crewprint,
                                                   PrintsSomething prints_something);

}  // namespace crew
