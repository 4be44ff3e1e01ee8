#pragma once

#include <vector>

namespace crew {

class Shell;
struct DataTables;
struct RunResults;

// The assignment list ("Employee job assignments"): asks for name or seniority
// order (sorting the employees only when the order changes), then lists every
// employee given a job in the latest run with his shift and job, on the screen
// and, when `outanswer` is "y", on the printer. Ends with the any-key prompt
// and returns to the results menu.
void assignment_list(Shell& sh, DataTables& data, RunResults& run);

// The list of employees without work ("Employees not assigned any work"),
// asked for as the whole list or up to the point where the latest run stopped
// (`lastscanned`), in the current order of `emplorder`, on the screen and,
// when `outanswer` is "y", on the printer. Ends with the any-key prompt.
void unassigned_list(Shell& sh, DataTables& data, RunResults& run);

// Which employee records the latest run examined, indexed by record number
// (element 0 unused): the employees in seniority order up to and including
// `lastscanned`, whatever the current order of `emplorder`. All records count
// as examined when `lastscanned` is not among them.
std::vector<bool> examined_in_run(DataTables& data, const RunResults& run);

}  // namespace crew
