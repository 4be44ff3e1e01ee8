#pragma once

// --compare: the placements of several runs side by side, for the employees
// whose job or shift is not the same in all of them.

#include <iosfwd>
#include <vector>

#include "explain/loaded_workplace.h"
#include "explain/report_format.h"

namespace crew::explain {

// The four combinations of the two answers: (no, no), (no, yes), (yes, no),
// (yes, yes) for (PERMANENT job, SHIFT PREFERENCE).
std::vector<Answers> all_answers();

// Writes the employees, in seniority order, whose job or shift differs between
// the runs, each with every run's placement, and then each run's counts.
// `runs` are in the order of their columns.
void write_comparison(std::ostream& out, const LoadedWorkplace& w,
                      const std::vector<RunOutcome>& runs, Format format);

}  // namespace crew::explain
