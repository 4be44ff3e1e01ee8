#pragma once

namespace crew {

class Shell;
struct DataTables;
struct RunResults;

// Records a run whose result listing was printed in the workplace's history
// as a run posted (save/posted_run.h): its answers, its fill counts
// (`filled`, `vacant`, as the listing counts them) and the data files as
// this CREWSET read them, EMPLFILE.INF as the file it has open, FORCE.INF as
// the work force the run staffed (one entered but not saved included). A run
// that cannot be recorded goes on: the listing's screen and printout have no
// room to say so, and the history then shows no posted run.
void record_printed_run(Shell& sh, DataTables& d, const RunResults& run, int filled, int vacant);

}  // namespace crew
