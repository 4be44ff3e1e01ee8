/*
 * Makes the printed roster by writing the placements report into a string, splitting that at its
 * line ends, converting each line for the printer and cutting the result into pages.
 */
#include "explain/roster.h"

#include <sstream>

#include "explain/placements.h"
#include "explain/printed_pages.h"
#include "explain/run_sheet.h"

namespace crew::explain {

std::vector<std::string> roster_lines(const LoadedWorkplace& w, const RunOutcome& run) {
  std::ostringstream text;
  write_placements(text, w, run, Format::kText);
  std::vector<std::string> lines;
  std::istringstream in(text.str());
  // An empty text gives no lines, and so no pages.
  for (std::string line; std::getline(in, line);) lines.push_back(printer_text(line));
  return lines;
}

std::vector<std::vector<std::string>> roster_pages(const LoadedWorkplace& w,
                                                   const RunOutcome& run) {
  return paged(roster_lines(w, run), kSheetLines);
}

}  // namespace crew::explain
