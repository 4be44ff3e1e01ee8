#pragma once

#include "platform/clock.h"
#include "shell/printer_output.h"

namespace crew {

// The printer routines' bytes, for the routines and for the tools that print
// a page as the programs print a report.

// The 16 printer set-up bytes of "prtsetup", no line end.
void send_prtsetup(PrinterOutput& p);
// The five-line date heading of "prtdate" for the date of `now`.
void send_prtdate(PrinterOutput& p, const DateTime& now);

}  // namespace crew
