#pragma once

// The roster a posting prints: the run's placements as their text form
// tells them, on paper.

#include <string>
#include <vector>

#include "explain/loaded_workplace.h"

namespace crew::explain {

// The lines of the roster of `run` (code page 437): the placements' text
// form (write_placements), line for line. REQUIRES: the run was traced.
std::vector<std::string> roster_lines(const LoadedWorkplace& w, const RunOutcome& run);

// The roster's lines cut into the pages it is printed on (print_pages,
// send_pages), kSheetLines to a page.
std::vector<std::vector<std::string>> roster_pages(const LoadedWorkplace& w, const RunOutcome& run);

}  // namespace crew::explain
