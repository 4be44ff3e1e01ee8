/*
 * Passes a line's items in order to either device; with no items only the line end goes out.
 */
#include "results/output_line.h"

namespace crew {

void show_line(Console& con, const OutputLine& items) {
  for (const std::string& item : items) con.write(item);
  con.line_end();
}

void print_line(PrinterOutput& out, const OutputLine& items) {
  for (const std::string& item : items) out.text(item);
  out.line_end();
}

}  // namespace crew
