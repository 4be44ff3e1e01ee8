#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/printer_sink.h"

namespace crew {

// A printer that collects the bytes sent to it and hands them on to the real
// one in blocks of kBlock bytes, so that a report of many short writes costs
// a few system calls. Nothing stays behind: what it holds goes on at the end
// of every print job, at flush() (before a hand-off, at the end of the
// program, at the standard error stop) and at push(), which the keyboard
// calls before every key wait, so that a printer shows a report's pages as
// soon as the program waits.
class BufferedPrinter : public PrinterSink {
 public:
  static constexpr std::size_t kBlock = 4096;

  explicit BufferedPrinter(PrinterSink& target) : target_(target) {}
  // Whatever is still held is handed on, as far as the real printer takes it
  // (its failures can no longer be reported here; callers flush() first).
  ~BufferedPrinter() override;

  void write(std::string_view bytes) override;
  void end_job() override;
  void flush() override;
  std::string destination() const override { return target_.destination(); }

  // Hands on what is held, without ending the print job.
  void push();

 private:
  PrinterSink& target_;
  std::string held_;
};

}  // namespace crew
