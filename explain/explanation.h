#pragma once

// --explain: one employee's trace in plain sentences, or in machine form.

#include <string>
#include <string_view>
#include <vector>

#include "explain/json_writer.h"
#include "explain/linked_text.h"
#include "explain/loaded_workplace.h"
#include "transfer/csv_io.h"

namespace crew::explain {

// The employees that `who` (code page 437) names, in seniority order: a
// number names those whose seniority has that value; any other text the
// employees of that name, letter case and blanks around it aside, or, when
// no name is the same, those whose name begins with it.
std::vector<const Employee*> find_employees(const LoadedWorkplace& w, std::string_view who);

// The employee's part of the run in sentences, lines of at most 79
// characters (code page 437): who the employee is and what the record asks
// for, then every job and shift tried, in the order the rules tried them,
// with what came of it (the more senior holders of each position named), then
// the outcome. REQUIRES: the run was traced.
std::vector<std::string> explanation(const LoadedWorkplace& w, const RunOutcome& run,
                                     const Employee& e);

// One paragraph of the explanation, with the indentation of its first line and
// of the others in the plain-text form. A paragraph of no text stands for an
// empty line.
struct ExplainedParagraph {
  LinkedText text;
  int first = 0;
  int rest = 0;
};

// The explanation as paragraphs, the employees it names (the more senior
// holders, the employee who ended the run) marked. REQUIRES: the run was
// traced.
std::vector<ExplainedParagraph> explanation_paragraphs(const LoadedWorkplace& w,
                                                       const RunOutcome& run, const Employee& e);

// The same as one JSON object: the employee, the answers, the route, every
// try (also the jobs procedure D passes over because they are not among the
// job choices), and the outcome.
void explanation_json(JsonWriter& json, const LoadedWorkplace& w, const RunOutcome& run,
                      const Employee& e);

// The same as CSV rows, one a try, with the header first when `header`.
void explanation_rows(std::vector<transfer::CsvRow>& rows, const LoadedWorkplace& w,
                      const RunOutcome& run, const Employee& e, bool header);

}  // namespace crew::explain
