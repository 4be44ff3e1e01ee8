#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_layout.h"
#include "pages/printer_font.h"
#include "platform/clock.h"
#include "platform/printer_sink.h"

namespace crew::pages {

// A printer that prints into PDF files: each print job becomes a PDF file of
// its own in a directory, named after the date and time the job ended and a
// sequence number ("20260307-142501-001.pdf"). A file is always new: a name
// that is taken is never overwritten, the next number is tried instead.
//
// A job ends at end_job() (the programs call it after the form feed that ends
// a report or a list) and at flush() (the end of the program, a hand-off, a
// standard error stop), so that whatever was printed is written. A job with
// nothing printed on it writes no file.
//
// A file is written as one of the family's temporaries (temporary_files.h)
// and linked under its name once whole; the stale temporaries of the
// directory, from a printout cut short, are removed as the sink is made. A
// file takes the directory's group and the permissions of the workplace's
// data files (shared_folder.h).
//
// Every failure ends the program through the standard error stop, naming the
// directory or the file and the system's reason: a directory that is not
// there or cannot be written to, and a missing font, already when the sink is
// made; a full disk or another write error when a file is written, and then
// no partial file is left behind.
class PdfJobSink : public PrinterSink {
 public:
  // `dir` is the directory as the user named it; `now` gives the local time.
  PdfJobSink(std::string dir, std::function<DateTime()> now, const Paper& paper = kLetter);
  // Tells the notices on standard error, each once.
  ~PdfJobSink() override;

  void write(std::string_view bytes) override;
  void end_job() override;
  void flush() override { end_job(); }

  // The files written so far, in order.
  const std::vector<std::string>& files() const { return files_; }
  // What the layout skipped (unknown printer commands, ...), each once.
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  void write_file(const std::string& pdf);
  [[noreturn]] void fail(int errnum, const std::string& path);

  std::string dir_;
  std::function<DateTime()> now_;
  std::unique_ptr<PrinterFont> font_;
  PageLayout layout_;
  int sequence_ = 1;
  std::vector<std::string> files_;
  std::vector<std::string> notices_;
};

}  // namespace crew::pages
