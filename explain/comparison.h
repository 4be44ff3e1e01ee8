#pragma once

// --compare: the placements of several runs side by side, for the employees
// whose job or shift is not the same in all of them; and the run on the data
// as they are beside the same run on the data as supposed.

#include <iosfwd>
#include <string>
#include <vector>

#include "explain/loaded_workplace.h"
#include "explain/report_format.h"

namespace crew::explain {

// The four combinations of the two answers: (no, no), (no, yes), (yes, no),
// (yes, yes) for (PERMANENT job, SHIFT PREFERENCE).
std::vector<Answers> all_answers();

// One column of a comparison: a run, the workplace it was made on, and the
// column's heading (code page 437).
struct ComparedRun {
  const LoadedWorkplace* w = nullptr;
  const RunOutcome* run = nullptr;
  std::string label;
};

// Runs compared, the employees taken from the first run's workplace and
// found in the others by record number (the data as supposed hold the same
// records).
struct Comparison {
  std::vector<ComparedRun> runs;
  std::vector<std::string> heading;   // the first lines of the text form
  std::string all_same;               // the text form's line when nobody is placed differently
  std::vector<std::string> supposed;  // what was supposed, in words; empty for --compare
};

// --compare: the runs of `w` with their answers, labelled "P n, S y".
Comparison answers_comparison(const LoadedWorkplace& w, const std::vector<RunOutcome>& runs);
// "What if": the run on the data as they are beside the same run on the data
// as supposed, with the changes supposed in words.
Comparison supposed_comparison(const LoadedWorkplace& as_is, const RunOutcome& run,
                               const LoadedWorkplace& supposed, const RunOutcome& supposed_run,
                               const std::vector<std::string>& changes);

// Writes the employees, in seniority order, whose job or shift differs between
// the runs, each with every run's placement, and then each run's counts.
// The runs are in the order of their columns.
void write_comparison(std::ostream& out, const Comparison& c, Format format);
// The same for answers_comparison(w, runs).
void write_comparison(std::ostream& out, const LoadedWorkplace& w,
                      const std::vector<RunOutcome>& runs, Format format);

}  // namespace crew::explain
