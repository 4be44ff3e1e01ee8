#pragma once

// --vacancies: every position left vacant, with the employees who asked for
// its job and what became of each of them.

#include <iosfwd>

#include "explain/loaded_workplace.h"
#include "explain/report_format.h"

namespace crew::explain {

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
