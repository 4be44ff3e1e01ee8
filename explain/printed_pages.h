#pragma once

// crewrun's reports on paper, printed as the programs print a report.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/printer_sink.h"
#include "shell/printer_output.h"

namespace crew::explain {

// Prints `pages` (lines of code page 437, each page at most kSheetLines
// lines) as one print job: the printer set-up codes ("prtsetup"), the date
// heading ("prtdate"), then each page's lines through the printer output's
// column rules, each page ended by a form feed; then the end of the job,
// dated `now`. A printer fault ends in the standard error stop (FatalStop).
void print_pages(const std::vector<std::vector<std::string>>& pages, PrinterSink& printer,
                 const DateTime& now);

// The same job's bytes sent to `out`, the job not ended: for a program that
// ends its print jobs itself (Shell::end_print_job, which shows where it
// went).
void send_pages(PrinterOutput& out, const std::vector<std::vector<std::string>>& pages,
                const DateTime& now);

// A text (UTF-8) in the code page of the printer; a text that has no such
// form with each character beyond ASCII printed as "?".
std::string printer_text(const std::string& utf8);

// `lines` cut into pages of at most `per_page` lines.
std::vector<std::vector<std::string>> paged(const std::vector<std::string>& lines, int per_page);

}  // namespace crew::explain
