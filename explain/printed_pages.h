#pragma once

// crewrun's reports on paper, printed as the programs print a report.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/printer_sink.h"

namespace crew::explain {

// Prints `pages` (lines of code page 437, each page at most kSheetLines
// lines) as one print job: the printer set-up codes ("prtsetup"), the date
// heading ("prtdate"), then each page's lines through the printer output's
// column rules, each page ended by a form feed; then the end of the job,
// dated `now`. A printer fault ends in the standard error stop (FatalStop).
void print_pages(const std::vector<std::vector<std::string>>& pages, PrinterSink& printer,
                 const DateTime& now);

// `lines` cut into pages of at most `per_page` lines.
std::vector<std::vector<std::string>> paged(const std::vector<std::string>& lines, int per_page);

}  // namespace crew::explain
