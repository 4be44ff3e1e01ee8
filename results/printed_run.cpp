/*
 * Collects a printed run's answers, counts and data file bytes in a PostedRun and hands it to
 * record_posted_run. Most files come from `files_read`; the work force and the employee file are
 * added afterwards from the state in memory.
 */
#include "results/printed_run.h"

#include "data/file_names.h"
#include "data/force_file.h"
#include "load/data_tables.h"
#include "results/run_results.h"
#include "save/posted_run.h"
#include "shell/shell.h"

namespace crew {

void record_printed_run(Shell& sh, DataTables& d, const RunResults& run, int filled, int vacant) {
  PostedRun p;
  p.posted_as = "result listing printed";
  p.permfirst = run.permfirst;
  p.shiftfirst = run.shiftfirst;
  p.filled = filled;
  p.vacant = vacant;
  for (const auto& [dos_name, bytes] : d.files_read) {
    // Cuts a drive or directory off before the lookup: "B:X.INF" is looked up as "X.INF".
    const std::size_t at = dos_name.find_last_of(":\\/");
    const std::optional<DataFile> file =
        data_file_named(at == std::string::npos ? dos_name : dos_name.substr(at + 1));
    // These two are added below, so taking them here as well would enter them twice.
    if (!file || *file == DataFile::kForce || *file == DataFile::kEmployees) continue;
    p.files.emplace_back(*file, bytes);
  }
  // The work force the run staffed: as FORCE.INF holds it, or as it was
  // entered when its save was refused.
  const std::optional<std::string> force = d.force_file ? d.force_file->bytes : std::nullopt;
  bool as_the_file = false;
  if (force) {
    // Compares the parsed work force, not bytes; missing or unreadable bytes leave `as_the_file`
    // false.
    auto read = read_force_file(*force, "FORCE.INF");
    as_the_file = read && *read == d.workforce;
  }
  if (as_the_file) {
    p.files.emplace_back(DataFile::kForce, force);
  } else {
    p.files.emplace_back(DataFile::kForce, force_file_bytes(d.workforce));
    p.more["work force"] = "as entered in CREWSET, not as FORCE.INF holds it";
  }
  // The default name stands only while no employee file is open.
  std::string beside = data_file_name(DataFile::kEmployees, sh.defaults, LoaderForm::kCrewset);
  if (d.emplfile) {
    beside = d.emplfile->name();
    p.files.emplace_back(DataFile::kEmployees, d.emplfile->bytes());
  }
  (void)record_posted_run(sh.files(), beside, p);
}

}  // namespace crew
