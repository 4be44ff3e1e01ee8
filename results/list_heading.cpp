/*
 * Prints the heading that the result lists share and recognises the names those lists skip.
 */
#include "results/list_heading.h"

#include "shell/routines.h"

namespace crew {

void print_list_heading(Shell& sh, std::string_view title) {
  PrinterOutput& out = sh.printer();
  out.text(title);
  out.line_end();
  // A single reading keeps the time and date consistent when midnight passes.
  const DateTime now = sh.clock().now();
  out.text(time_text(now));
  out.tab(15);
  out.text(date_text(now));
  out.line_end();
  out.line_end();
}

bool passed_over_name(std::string_view emplname) { return emplname.starts_with("zzzzz"); }

}  // namespace crew
