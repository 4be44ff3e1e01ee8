#pragma once

// The result of a run: every employee's placement in seniority order, the
// positions left vacant and the totals.

#include <iosfwd>

#include "explain/loaded_workplace.h"
#include "explain/report_format.h"

namespace crew::explain {

// Writes the placements, the vacancies and the totals of `run` in `format`:
// plain text, CSV (one table whose first column names the section:
// "placement", "vacancy" or "totals") or JSON. REQUIRES: the run was traced.
void write_placements(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run,
                      Format format);

// The counts of CREWSET's result listing, which shows the jobs of the job list
// on Days, Swing, Grave and Relief only: its "JOBS FILLED" and "JOBS LEFT
// VACANT".
struct ListingCounts {
  int filled = 0;
  int vacant = 0;
};
ListingCounts listing_counts(const DataTables& d, const ScheduleResult& r);

// The sentences of the totals (code page 437): "4 employees: 3 placed, 1
// without work", with how many were not examined when the run ended early;
// "The run examined every employee." or who filled the last open position;
// and, when the result listing's counts differ from the run's, why ("" when
// they do not).
std::string employees_line(const LoadedWorkplace& w, const RunOutcome& run);
std::string run_end_line(const LoadedWorkplace& w, const RunOutcome& run);
std::string listing_counts_note(const DataTables& d, const ScheduleResult& r);

}  // namespace crew::explain
