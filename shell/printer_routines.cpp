// The printer routines of the library.

#include "shell/printer_routines.h"

#include "shell/routines.h"

namespace crew {

void send_prtsetup(PrinterOutput& p) {
  // Paper-out detector off, two printer-specific codes, 1/8-inch line
  // spacing, skip over the perforation by 6 lines, right margin at column 93.
  static constexpr char kSetup[] = {27,  '8', 27, 'B', 2, 27, '0', 27,
                                    'N', 6,   27, 'M', 7, 27, 'Q', 93};
  p.send(std::string_view(kSetup, sizeof kSetup));
}

void send_prtdate(PrinterOutput& p, const DateTime& now) {
  p.line_end();
  p.line_end();
  p.send("\x0e");
  p.tab(12);
  p.send(date_text(now));
  p.line_end();
  p.line_end();
  p.send("\x14");
  p.line_end();
}

void routine_prtsetup(Shell& sh) { send_prtsetup(sh.printer()); }

void routine_prtdate(Shell& sh) { send_prtdate(sh.printer(), sh.clock().now()); }

}  // namespace crew
