#pragma once

#include <string_view>

#include "platform/printer_sink.h"

namespace crew {

// The one output path of every printed byte. It counts the print column of
// the current line (bytes of code 32 and up count one, also inside escape
// sequences; CR sets the count to 0; other control bytes count nothing) and
// ends a line (CR LF) by itself as soon as the count reaches 80.
class PrinterOutput {
 public:
  static constexpr int kLineWidth = 80;

  explicit PrinterOutput(PrinterSink& sink) : sink_(sink) {}
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  // Sends bytes as they are, counting columns.
  void send(std::string_view bytes);
  // Sends a text item: on a line that already holds something, a text that
  // does not fit in the columns left starts a new line first.
  void text(std::string_view text);
  // CR LF.
  void line_end();
  // Blanks until the count is column - 1; a line end first when the count is
  // already beyond that.
  void tab(int column);
  // Moves to the next of the print zones at columns 1, 15, 29, 43 and 57; when
  // the next zone would be the one at column 71 (or none is left), ends the
  // line instead.
  void next_zone();
  // The number of columns on the current line so far.
  int count() const { return count_; }

  PrinterSink& sink() { return sink_; }

 private:
  PrinterSink& sink_;
  int count_ = 0;
};

}  // namespace crew
