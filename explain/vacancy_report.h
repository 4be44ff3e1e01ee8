#pragma once

// --vacancies: every position left vacant, with the employees who asked for
// its job and what became of each of them.

#include <iosfwd>
#include <string>
#include <vector>

#include "explain/loaded_workplace.h"
#include "explain/report_format.h"
#include "explain/run_facts.h"

namespace crew::explain {

// An employee who asked for the job of a vacancy: the job stands among the
// job choices, or it is the permanent job and the run gives it priority.
struct Bidder {
  const Employee* e = nullptr;
  // "placed first", "placed after trying it", "passed over", "not reached",
  // "not placed".
  std::string code;
  bool tried = false;  // their tries came to the job on a shift of the vacancy
};

// What became of the bidder, in words (code page 437): "got 4 Forklift
// operator on Days before their tries came to it".
std::string bidder_words(const DataTables& d, const RunOutcome& run, const Bidder& b);

// Everyone who asked for the job of `v`, in seniority order. REQUIRES: the run
// was traced.
std::vector<Bidder> bidders(const LoadedWorkplace& w, const RunOutcome& run, const Vacancy& v);
// The same for the vacancies of job `job` on `shifts` together: a bidder
// tried it when their tries came to the job on one of the shifts or to the
// job as a whole.
std::vector<Bidder> bidders(const LoadedWorkplace& w, const RunOutcome& run, int job,
                            const std::vector<int>& shifts);
// The same for several jobs at once, in one pass over the employees: for each
// of `jobs` its bidders.
struct JobShifts {
  int job = 0;
  std::vector<int> shifts;
};
std::vector<std::vector<Bidder>> bidders_of_jobs(const LoadedWorkplace& w, const RunOutcome& run,
                                                 const std::vector<JobShifts>& jobs);

// "6 Shipping clerk on Days: 1 of 2 positions left vacant."
std::string vacancy_heading(const DataTables& d, const Vacancy& v);
// "Nobody asked for it: no employee has job 5 among the job choices."
std::string nobody_asked(const RunOutcome& run, const Vacancy& v);

// Writes, for every job and shift with positions left vacant (in the order of
// CREWSET's result listing), the employees who asked for the job, in
// seniority order, each with what became of them: placed before their tries
// came to it, passed over, not reached, or found no position; or that nobody
// asked for it. An employee asks for a job that stands among the job choices,
// and for the permanent job when the run gives it priority.
// REQUIRES: the run was traced.
void write_vacancies(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run,
                     Format format);

}  // namespace crew::explain
