/*
 * Reads a workplace's data files in an order that depends on the loader form, and gathers the
 * results and the faults in one ProgramLoad. The defaults come first, because their data drive
 * goes into the later file names; the field table then gives the record layout, and the records
 * and the job table feed the two sorts at the end. A fault does not end the load: it is added to
 * stops, and later steps do without the result or return early when they need it.
 */
#include "reading/program_load.h"

#include <utility>

#include "data/default_file.h"
#include "data/field_file.h"
#include "data/force_file.h"
#include "data/sorts.h"
#include "data/task_file.h"
#include "data/work_force.h"

namespace crew::reading {

namespace {

// Errors that mean a file could not be read at all, rather than that its
// content is wrong.
bool is_access_error(const std::string& error) {
  // The exact text is compared, so an access error worded in another way is not marked as
  // unreadable.
  return error == "Permission denied" || error == "Device I/O error" ||
         error == "Path/File access error" || error == "Out of memory";
}

// Holds references to the reader and the result, so both must outlive it. Each step leaves its
// results in out_, where the later steps look for them.
class Loader {
 public:
  Loader(LoaderForm form, WorkplaceReader& reader, ProgramLoad& out)
      : form_(form), reader_(reader), out_(out) {}

  // The bytes of a text data file; nullopt after noting its stop ("File not
  // found", or the fault that kept it from being read).
  std::optional<std::string> bytes_of(LoadStep step, const std::string& dos_name) {
    auto read = reader_.read(dos_name);
    // Two levels are told apart: a failed outer result means that reading went wrong, an empty
    // value inside it that there is no such file.
    if (!read) {
      stop(step, DataFault{read.fault().error, read.fault().file, read.fault().detail},
           is_access_error(read.fault().error));
      return std::nullopt;
    }
    if (!*read) {
      stop(step, DataFault{"File not found", dos_name, ""});
      return std::nullopt;
    }
    return std::move(*read);
  }

  // The table of a reader's result; nullopt after noting its fault.
  template <typename T>
  std::optional<T> table_of(LoadStep step, DataResult<T> result) {
    if (!result) {
      stop(step, result.fault());
      return std::nullopt;
    }
    return std::move(result).value();
  }

  // True means no fault, so that checks can be chained with && and end at the first one that
  // fails.
  bool check(LoadStep step, const std::optional<DataFault>& fault) {
    if (fault) stop(step, *fault);
    return !fault;
  }

  void stop(LoadStep step, DataFault fault, bool unreadable = false) {
    out_.stops.push_back({step, std::move(fault), unreadable});
  }

  void defaults() {
    const std::string name = "DEFAULT.INF";  // drive for programs, still empty, in front
    std::optional<std::string> bytes = bytes_of(LoadStep::kDefaults, name);
    // Without the file, out_.defaults keeps its initial values and the other steps still run on
    // them.
    if (!bytes) return;
    Defaults partial;
    auto read = read_default_file(*bytes, name, &partial);
    // After a fault, what the reader had put in partial is kept for the later steps. This must
    // come before table_of(), which is given read by move.
    out_.defaults = read ? *read : partial;
    if (!table_of(LoadStep::kDefaults, std::move(read))) return;
    out_.defaults_read = true;
    // The colours are applied at once, and the highlight with the next boxed
    // message.
    auto colours = table_of(LoadStep::kDefaults, colour_values(out_.defaults, name));
    if (!colours) return;
    // The && allows one stop at most: the highlight is checked only when the screen colours have
    // passed.
    check(LoadStep::kDefaults, screen_colours_fault(colours->fgcolor, colours->bgcolor)) &&
        check(LoadStep::kDefaults, foreground_fault(colours->hicolor));
  }

  void force() {
    const Defaults& d = out_.defaults;
    // For CREWLIST the choice of name can ask the reader which files exist; for CREWSET only the
    // defaults are passed in.
    out_.force_name =
        form_ == LoaderForm::kCrewset
            ? force_read_name(LoaderForm::kCrewset, d)
            : crewlist_force_name(d, [this](std::string_view n) { return reader_.exists(n); });
    if (auto bytes = bytes_of(LoadStep::kForce, out_.force_name)) {
      out_.workforce = table_of(LoadStep::kForce, read_force_file(*bytes, out_.force_name));
    }
  }

  void joblist() {
    const std::string name = out_.defaults.data_drive() + "JOBLIST.INF";
    if (auto bytes = bytes_of(LoadStep::kJobList, name)) {
      out_.jobs = table_of(LoadStep::kJobList, read_job_entries(*bytes, name, form_));
      if (out_.jobs) out_.jobtable = job_table(*out_.jobs, form_);
    }
  }

  void tasks() {
    const std::string name = out_.defaults.data_drive() + "TASK.INF";
    auto bytes = bytes_of(LoadStep::kTasks, name);
    if (!bytes) return;
    out_.tasktable = table_of(LoadStep::kTasks, read_task_file(*bytes, name));
    // Only in the CREWSET order has force() already run by now. A work force that could not be
    // loaded is compared as an empty text.
    if (out_.tasktable && form_ == LoaderForm::kCrewset) {
      check(LoadStep::kTasks, workforce_fit_fault(out_.workforce.value_or(""), *out_.tasktable));
    }
  }

  void fields() {
    const std::string name = out_.defaults.data_drive() + "EMPLOYEE.INF";
    if (auto bytes = bytes_of(LoadStep::kFields, name)) {
      out_.fieldtable = table_of(LoadStep::kFields, read_field_file(*bytes, name));
    }
  }

  // EMPLFILE.INF, as CREWSET opens it at start-up and CREWLIST for its sort.
  void emplfile() {
    // Records cannot be laid out without the field table, so the file is not read and a fault in
    // EMPLOYEE.INF brings no second stop here.
    if (!out_.fieldtable) return;
    out_.emplfile_name = out_.defaults.data_drive() + "EMPLFILE.inf";
    auto read = reader_.read(out_.emplfile_name);
    if (!read) {
      stop(LoadStep::kEmplFile, DataFault{read.fault().error, read.fault().file, read.fault().detail},
           is_access_error(read.fault().error));
      return;
    }
    // Unlike in bytes_of(), a missing file is no stop: it is only noted, and the step goes on as
    // if the file were empty, with length 0.
    out_.emplfile_missing = !read->has_value();
    const std::string bytes = read->value_or("");
    out_.emplfile_length = static_cast<std::int64_t>(bytes.size());
    auto layout =
        table_of(LoadStep::kEmplFile, RecordLayout::of(*out_.fieldtable, out_.emplfile_name));
    // Leaving here keeps out_.records unset, which makes employee_sort() do nothing.
    if (!layout) return;
    out_.layout = *layout;
    out_.records = records_of(bytes);
  }

  void employee_sort() {
    // Records are set only after the layout, so this test also makes sure that out_.layout can be
    // used below.
    if (!out_.records) return;
    const std::vector<std::string>& records = *out_.records;
    if (!check(
            LoadStep::kEmployeeSort,
            employee_count_fault(static_cast<std::int64_t>(records.size()), out_.emplfile_name))) {
      return;
    }
    std::vector<std::string> keys;
    // One key for each record, in the same order, so keys[i] comes from records[i].
    for (const std::string& r : records) keys.push_back(out_.layout.field_of(r, 3));
    order_employees(std::move(keys), out_.emplorder);
    out_.employees_sorted = true;
  }

  void job_sort() {
    if (!out_.jobtable) return;
    // A fault in the sort is noted as a stop and leaves jobs_sorted false.
    out_.jobs_sorted = check(LoadStep::kJobSort, order_jobs_by_wage(*out_.jobtable, out_.joborder));
  }

 private:
  LoaderForm form_;
  WorkplaceReader& reader_;
  ProgramLoad& out_;
};

}  // namespace

ProgramLoad load_as(LoaderForm form, WorkplaceReader& reader) {
  ProgramLoad out;
  Loader load(form, reader, out);
  load.defaults();
  // The stops are listed in the order of these calls. In both orders fields() must precede
  // emplfile(), and for CREWSET force() must precede tasks(), which compares the two.
  if (form == LoaderForm::kCrewset) {
    load.force();
    load.joblist();
    load.tasks();
    load.fields();
    load.emplfile();
  } else {
    load.joblist();
    load.tasks();
    load.fields();
    load.force();
    load.emplfile();
  }
  load.employee_sort();
  load.job_sort();
  return out;
}

}  // namespace crew::reading
