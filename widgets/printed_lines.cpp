/*
 * Writes a titled listing through the shell's printer output, running the shell's set-up and date
 * routines before its own text and ending the job last.
 */
#include "widgets/printed_lines.h"

namespace crew {

void print_lines(Shell& sh, std::string_view title, const std::vector<std::string>& heading,
                 const std::vector<std::string_view>& lines) {
  PrinterOutput& out = sh.printer();
  sh.call("prtsetup");
  sh.call("prtdate");
  out.text(title);
  out.line_end();
  for (const std::string& row : heading) {
    out.text(row);
    out.line_end();
  }
  out.line_end();
  for (std::string_view line : lines) {
    out.text(line);
    out.line_end();
  }
  out.send("\x0c");
  sh.end_print_job();
}

}  // namespace crew
