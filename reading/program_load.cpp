/*
 * Runs one start-up load over a reader and gathers the outcome in a ProgramLoad. A collecting
 * reporter turns each fault into an entry of `stops` instead of ending the run, while the loader
 * fills the defaults in place and the rest into local tables. Afterwards a table is handed over
 * only if its step is noted as loaded, so an empty optional means that its step did not load.
 */
#include "reading/program_load.h"

#include <utility>

#include "load/startup_load.h"

namespace crew::reading {

namespace {

// Notes every stop and goes on.
class Collector : public LoadReporter {
 public:
  Collector(ProgramLoad& out, bool end_at_empty_work_force)
      : out_(out), end_at_empty_work_force_(end_at_empty_work_force) {}
  void fault(LoadStep step, const DataFault& fault, bool unreadable) override {
    out_.stops.push_back({step, fault, unreadable});
  }
  // False ends the load at an empty work force; load_as then skips the later steps and sets
  // ended_at_empty_work_force.
  bool go_on_without_work_force() override { return !end_at_empty_work_force_; }

 private:
  ProgramLoad& out_;
  bool end_at_empty_work_force_;
};

// What the reader last read under `dos_name`; nullptr when it read nothing
// under that name.
const FileRead* last_read(const WorkplaceReader& reader, const std::string& dos_name) {
  const FileReads& reads = reader.reads();
  // Searched from the newest read back, since one reader can serve several loads and note a name
  // more than once.
  for (auto it = reads.rbegin(); it != reads.rend(); ++it) {
    if (it->dos_name == dos_name) return &*it;
  }
  return nullptr;
}

}  // namespace

ProgramLoad load_as(LoaderForm form, WorkplaceReader& reader, bool end_at_empty_work_force,
                    LoadKeeps keeps) {
  ProgramLoad out;
  Collector collector(out, end_at_empty_work_force);
  DataTables tables;
  StartupLoad load(form, reader, collector, out.defaults, tables);
  if (!keeps.employee_order) load.without_employee_order();
  if (!load.take_all(startup_steps(form))) {
    out.ended_at_empty_work_force = true;
  } else {
    load.take_all(later_steps(form));
  }

  const LoadNotes& notes = tables.load;
  out.defaults_read = notes.defaults_read;
  out.force_name = notes.force_name;
  if (notes.loaded(LoadStep::kForce)) out.workforce = std::move(tables.workforce);
  if (notes.loaded(LoadStep::kJobList)) {
    out.jobs = std::move(tables.load.jobs);
    out.jobtable = std::move(tables.jobtable);
  }
  if (notes.loaded(LoadStep::kTasks)) out.tasktable = std::move(tables.tasktable);
  if (notes.loaded(LoadStep::kFields)) out.fieldtable = std::move(tables.fieldtable);
  out.emplfile_name = notes.emplfile_name;
  if (notes.loaded(LoadStep::kEmplFile) && tables.emplfile) {
    const FileRead* read = last_read(reader, notes.emplfile_name);
    // Null both when nothing was read under the name and when the file was absent; the length is
    // then 0.
    const std::string* bytes = read && read->bytes ? &*read->bytes : nullptr;
    out.emplfile_missing = bytes == nullptr;
    out.emplfile_length = bytes ? read->length : 0;
    if (keeps.records) {
      out.records = std::make_shared<const std::vector<std::string>>(
          records_of(bytes ? *bytes : std::string()));
    }
    // Taken from the length, not from `records`, which may hold only the start of the file or be
    // left out.
    out.record_count = emplcount_for_length(out.emplfile_length);
    out.layout = tables.emplfile->layout();
  }
  if (notes.loaded(LoadStep::kEmployeeSort) && keeps.employee_order) {
    out.emplorder = tables.emplorder;
    out.employees_sorted = true;
  }
  if (notes.loaded(LoadStep::kJobSort)) {
    out.joborder = tables.joborder;
    out.jobs_sorted = true;
  }
  return out;
}

}  // namespace crew::reading
