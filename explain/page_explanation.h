#pragma once

// An employee's part of the run in the page's short form: the same facts as
// the explanation in sentences, each kind of finding told in a few words that
// the page's legend explains once.

#include <span>
#include <string_view>
#include <vector>

#include "explain/explanation.h"
#include "explain/loaded_workplace.h"

namespace crew::explain {

// The paragraphs of the employee's section on the page (code page 437). The
// section's heading names the employee and the page's heading the answers, so
// the first paragraph is the record, its job choices by number (the page
// names the jobs once). Then, under each procedure taken up, the tries in the
// order the rules made them, neighbouring tries with the same finding on the
// same shift together, each job by its number; a job whose positions were all
// held links to its table of placements, which names the holders (a job
// beyond the job list, which has no table, names them). Then the outcome.
// Items of a list have `first` > 0. REQUIRES: the run was traced.
std::vector<ExplainedParagraph> page_explanation(const LoadedWorkplace& w, const RunOutcome& run,
                                                 const Employee& e);

// The words of the short form and what each means, in the order the legend
// shows them: the procedures and the findings.
struct LegendEntry {
  std::string_view words;
  std::string_view meaning;
};
std::span<const LegendEntry> page_explanation_legend();

}  // namespace crew::explain
