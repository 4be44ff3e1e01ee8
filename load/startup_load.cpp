#include "load/startup_load.h"

#include <utility>

#include "data/field_file.h"
#include "data/force_file.h"
#include "data/sorts.h"
#include "data/task_file.h"
#include "data/work_force.h"

namespace crew {

namespace {

constexpr LoadStep kCrewsetStartup[] = {
    LoadStep::kDefaults, LoadStep::kForce,    LoadStep::kJobList,      LoadStep::kTasks,
    LoadStep::kFields,   LoadStep::kEmplFile, LoadStep::kEmployeeSort, LoadStep::kJobSort,
};
constexpr LoadStep kCrewlistStartup[] = {
    LoadStep::kDefaults, LoadStep::kJobList, LoadStep::kTasks, LoadStep::kFields, LoadStep::kForce,
};
// CREWLIST's employee sort opens EMPLFILE.INF itself; the employee list that
// asked for it lays the fields out on it.
constexpr LoadStep kCrewlistLater[] = {LoadStep::kEmployeeSort, LoadStep::kEmplFile,
                                       LoadStep::kJobSort};

// Errors that mean a file could not be read at all, rather than that its
// content is wrong.
bool is_access_error(const std::string& error) {
  return error == "Permission denied" || error == "Device I/O error" ||
         error == "Path/File access error" || error == "Out of memory";
}

DataFault fault_of(const FileFault& f) { return DataFault{f.error, f.file, f.detail}; }

}  // namespace

std::span<const LoadStep> startup_steps(LoaderForm form) {
  if (form == LoaderForm::kCrewset) return kCrewsetStartup;
  return kCrewlistStartup;
}

std::span<const LoadStep> later_steps(LoaderForm form) {
  if (form == LoaderForm::kCrewset) return {};
  return kCrewlistLater;
}

StartupLoad::StartupLoad(LoaderForm form, LoadSource& source, LoadReporter& reporter,
                         Defaults& defaults, DataTables& tables)
    : form_(form),
      source_(source),
      reporter_(reporter),
      defaults_(defaults),
      tables_(tables),
      notes_(tables.load) {}

bool StartupLoad::take_all(std::span<const LoadStep> steps) {
  for (LoadStep step : steps) {
    if (!take(step)) return false;
  }
  return true;
}

bool StartupLoad::take(LoadStep step) {
  notes_.begin(step);
  reporter_.begin(step);
  switch (step) {
    case LoadStep::kDefaults:
      defaults();
      break;
    case LoadStep::kForce:
      return force();
    case LoadStep::kJobList:
      job_list();
      break;
    case LoadStep::kTasks:
      tasks();
      break;
    case LoadStep::kFields:
      fields();
      break;
    case LoadStep::kEmplFile:
      emplfile();
      break;
    case LoadStep::kEmployeeSort:
      employee_sort();
      break;
    case LoadStep::kJobSort:
      job_sort();
      break;
  }
  return true;
}

std::optional<std::string> StartupLoad::bytes_of(LoadStep step, const std::string& dos_name) {
  auto read = source_.read(dos_name);
  if (!read) {
    fail(step, fault_of(read.fault()), is_access_error(read.fault().error));
    return std::nullopt;
  }
  if (!*read) {
    fail(step, DataFault{"File not found", dos_name, ""});
    return std::nullopt;
  }
  return std::move(*read);
}

void StartupLoad::fail(LoadStep step, const DataFault& fault, bool unreadable) {
  notes_.set_failed(step);
  reporter_.fault(step, fault, unreadable);
}

bool StartupLoad::check(LoadStep step, const std::optional<DataFault>& fault) {
  if (fault) fail(step, *fault);
  return !fault;
}

void StartupLoad::defaults() {
  const std::string name = data_file_name(DataFile::kDefaults, defaults_, form_);
  std::optional<std::string> bytes = bytes_of(LoadStep::kDefaults, name);
  if (!bytes) return;
  Defaults partial;
  auto read = read_default_file(*bytes, name, &partial);
  if (!read) {
    defaults_ = partial;
    fail(LoadStep::kDefaults, read.fault());
    return;
  }
  defaults_ = std::move(*read);
  notes_.defaults_read = true;
  notes_.set_loaded(LoadStep::kDefaults);
  // The colours are applied at once, and the highlight with the next boxed
  // message: a colour the screen does not take stops the program there.
  auto colours = colour_values(defaults_, name);
  if (!colours) {
    fail(LoadStep::kDefaults, colours.fault());
    return;
  }
  if (!check(LoadStep::kDefaults, screen_colours_fault(colours->fgcolor, colours->bgcolor)) ||
      !check(LoadStep::kDefaults, foreground_fault(colours->hicolor))) {
    return;
  }
  notes_.colours = *colours;
}

bool StartupLoad::force() {
  notes_.force_name = form_ == LoaderForm::kCrewset
                          ? data_file_name(DataFile::kForce, defaults_, form_)
                          : crewlist_force_name(defaults_, [this](std::string_view n) {
                              return source_.exists(std::string(n));
                            });
  std::optional<std::string> bytes = bytes_of(LoadStep::kForce, notes_.force_name);
  if (!bytes) return true;
  auto workforce = read_force_file(*bytes, notes_.force_name);
  if (!workforce) {
    fail(LoadStep::kForce, workforce.fault());
    return true;
  }
  tables_.workforce = std::move(*workforce);
  notes_.set_loaded(LoadStep::kForce);
  if (form_ == LoaderForm::kCrewset && tables_.workforce.empty()) {
    return reporter_.go_on_without_work_force();
  }
  return true;
}

void StartupLoad::job_list() {
  const std::string name = data_file_name(DataFile::kJobList, defaults_, form_);
  std::optional<std::string> bytes = bytes_of(LoadStep::kJobList, name);
  if (!bytes) return;
  auto jobs = read_job_entries(*bytes, name, form_);
  if (!jobs) {
    fail(LoadStep::kJobList, jobs.fault());
    return;
  }
  notes_.jobs = std::move(*jobs);
  tables_.jobtable = job_table(notes_.jobs, form_);
  notes_.set_loaded(LoadStep::kJobList);
}

void StartupLoad::tasks() {
  const std::string name = data_file_name(DataFile::kTasks, defaults_, form_);
  std::optional<std::string> bytes = bytes_of(LoadStep::kTasks, name);
  if (!bytes) return;
  auto tasks = read_task_file(*bytes, name);
  if (!tasks) {
    fail(LoadStep::kTasks, tasks.fault());
    return;
  }
  tables_.tasktable = std::move(*tasks);
  notes_.set_loaded(LoadStep::kTasks);
  // CREWSET, whose work force is read before, checks that the tables of a
  // run can hold it.
  if (form_ == LoaderForm::kCrewset) {
    check(LoadStep::kTasks, workforce_fit_fault(tables_.workforce, tables_.tasktable));
  }
}

void StartupLoad::fields() {
  const std::string name = data_file_name(DataFile::kFields, defaults_, form_);
  std::optional<std::string> bytes = bytes_of(LoadStep::kFields, name);
  if (!bytes) return;
  auto fields = read_field_file(*bytes, name);
  if (!fields) {
    fail(LoadStep::kFields, fields.fault());
    return;
  }
  tables_.fieldtable = std::move(*fields);
  notes_.set_loaded(LoadStep::kFields);
}

bool StartupLoad::open_emplfile(LoadStep step) {
  tables_.emplfile.reset();
  notes_.emplfile_name = data_file_name(DataFile::kEmployees, defaults_, form_);
  auto file = source_.open_records(notes_.emplfile_name);
  if (!file) {
    fail(step, fault_of(file.fault()), is_access_error(file.fault().error));
    return false;
  }
  tables_.emplfile = std::make_unique<EmplFile>(notes_.emplfile_name, std::move(*file));
  return true;
}

void StartupLoad::emplfile() {
  if (notes_.failed(LoadStep::kFields)) return;
  // CREWLIST's employee list lays the fields out on the file that its sort
  // opened. Without a sort (the order asked for is the one it has) the list
  // opens the file itself, and `emplcount` stays as the last sort counted it,
  // the count its order table was made for. A sort that could not open the
  // file leaves nothing to lay out.
  if (form_ == LoaderForm::kCrewset || !tables_.emplfile) {
    if (form_ == LoaderForm::kCrewlist && notes_.failed(LoadStep::kEmployeeSort)) return;
    if (!open_emplfile(LoadStep::kEmplFile)) return;
  }
  auto layout = RecordLayout::of(tables_.fieldtable, notes_.emplfile_name);
  if (!layout) {
    // The programs stop naming EMPLFILE.INF; what is wrong is a width in
    // EMPLOYEE.INF.
    DataFault fault = layout.fault();
    fault.content_file = data_file_name(DataFile::kFields, defaults_, form_);
    fail(LoadStep::kEmplFile, fault);
    return;
  }
  tables_.emplfile->lay_out(std::move(*layout));
  if (form_ == LoaderForm::kCrewset) tables_.emplcount = tables_.emplfile->record_count();
  notes_.set_loaded(LoadStep::kEmplFile);
}

void StartupLoad::employee_sort() {
  // CREWLIST opens the file afresh for each sort, and takes each record as one
  // text of 128 characters: the fields are laid out on it only by the list
  // that asked for the sort, which reads its records from the same open file
  // and closes it.
  if (form_ == LoaderForm::kCrewlist) {
    notes_.begin(LoadStep::kEmplFile);
    if (notes_.failed(LoadStep::kFields) || !open_emplfile(LoadStep::kEmployeeSort)) return;
    tables_.emplcount = tables_.emplfile->record_count();
  } else if (!notes_.loaded(LoadStep::kEmplFile) || !tables_.emplfile) {
    return;
  }
  EmplFile& file = *tables_.emplfile;
  // The key: CREWSET's name when `sortmode` is exactly "alpha", CREWLIST's
  // when `lowchar` of `emplsortmode` is "a"; otherwise the seniority.
  const std::string& mode = tables_.emplsortmode;
  const bool by_name = form_ == LoaderForm::kCrewset
                           ? tables_.sortmode == "alpha"
                           : !mode.empty() && (static_cast<unsigned char>(mode[0]) | 0x20) == 'a';
  const DataResult<FieldSpan> key = FieldSpan::of(tables_.fieldtable, by_name ? 1 : 3, file.name());
  // A key that cannot be taken stops the sort at the first record it takes.
  if (!key && tables_.emplcount > 0) {
    // A width in EMPLOYEE.INF, as for the layout.
    DataFault fault = key.fault();
    fault.content_file = data_file_name(DataFile::kFields, defaults_, form_);
    fail(LoadStep::kEmployeeSort, fault);
    return;
  }
  if (!check(LoadStep::kEmployeeSort, employee_count_fault(tables_.emplcount, file.name()))) return;
  if (!employee_order_) {
    notes_.set_loaded(LoadStep::kEmployeeSort);
    return;
  }
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(tables_.emplcount));
  for (std::int64_t n = 1; n <= tables_.emplcount; ++n) keys.push_back(file.read_span(n, *key));
  // CREWSET reads each record into `emplrecord`, which holds the last one
  // afterwards.
  if (form_ == LoaderForm::kCrewset && tables_.emplcount > 0) {
    tables_.emplrecord = file.read(tables_.emplcount);
  }
  order_employees(std::move(keys), tables_.emplorder);
  notes_.set_loaded(LoadStep::kEmployeeSort);
}

void StartupLoad::job_sort() {
  if (notes_.failed(LoadStep::kJobList)) return;
  if (form_ == LoaderForm::kCrewlist && tables_.jobsortmode == "a") {
    order_jobs_by_description(tables_.jobtable, tables_.joborder);
  } else if (!check(LoadStep::kJobSort, order_jobs_by_wage(tables_.jobtable, tables_.joborder))) {
    return;
  }
  notes_.set_loaded(LoadStep::kJobSort);
}

}  // namespace crew
