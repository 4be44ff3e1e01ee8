#pragma once

// --sheet: the run sheet, one page that records a run: when it was made, the
// data files it read (sizes and SHA-256 digests), the answers, the positions
// asked for, filled and vacant by shift, the hourly costs, and the employees
// without work.

#include <string>
#include <vector>

#include "explain/loaded_workplace.h"
#include "platform/clock.h"
#include "platform/printer_sink.h"
#include "save/posted_run.h"

namespace crew::explain {

// The most lines of the sheet: one page of letter or A4 paper at six lines
// an inch, with room for the date heading of a printed report.
inline constexpr int kSheetLines = 56;

// The sheet's lines (code page 437), at most kSheetLines of them and each at
// most 79 characters long. `folder` names the workplace; `record`, when
// given, the run's entry in the workplace's history and its hash, which the
// paper then anchors (or why it is not recorded, and the history's latest
// hash). Employees without work beyond what the page holds are counted in a
// closing line.
std::vector<std::string> run_sheet(const LoadedWorkplace& w, const RunOutcome& run,
                                   const DateTime& when, const std::string& folder,
                                   const RunRecord* record = nullptr);

// Prints the sheet as the programs print a report: the printer set-up codes
// ("prtsetup"), the date heading ("prtdate"), the lines through the printer
// output's column rules, a form feed, and the end of the print job, dated
// `now`. A printer fault ends in the standard error stop (FatalStop).
void print_run_sheet(const std::vector<std::string>& lines, PrinterSink& printer,
                     const DateTime& now);

}  // namespace crew::explain
