#include "apps/crewdata/workplace.h"

#include <functional>
#include <utility>

#include "apps/crewdata/loader_devices.h"
#include "apps/crewdata/read_only_files.h"
#include "data/data_routines.h"
#include "data/data_tables.h"
#include "data/force_file.h"
#include "platform/fatal_stop.h"
#include "shell/shell.h"

namespace crew::crewdata {

namespace {

// Errors that mean a file could not be read at all, rather than that its
// content is wrong.
bool is_access_error(const std::string& error) {
  return error == "Permission denied" || error == "Device I/O error" ||
         error == "Path/File access error" || error == "Out of memory";
}

// A DOS name with the data file's own name in upper case, as the user knows
// it ("B:EMPLFILE.INF" for "B:EMPLFILE.inf"); the programs match names
// regardless of case.
std::string display_name(const std::string& dos_name) {
  const std::size_t start = dos_name.find_last_of(":\\/") + 1;
  std::optional<DataFile> f = data_file_named(std::string_view(dos_name).substr(start));
  if (!f) return dos_name;
  return dos_name.substr(0, start) + std::string(file_name(*f));
}

struct StopRecord {
  FatalStop stop;
  bool crewset = false;
  bool crewlist = false;
};

class Loader {
 public:
  // Runs one step of a program; false when it ended in the standard error stop.
  bool run(ProgramKind program, const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const FatalStop& stop) {
      note(program, stop);
      return false;
    }
  }

  void note(ProgramKind program, FatalStop stop) {
    stop.file = display_name(stop.file);
    for (StopRecord& r : stops_) {
      if (r.stop.error == stop.error && r.stop.file == stop.file && r.stop.where == stop.where) {
        (program == ProgramKind::kCrewset ? r.crewset : r.crewlist) = true;
        return;
      }
    }
    StopRecord r{stop};
    (program == ProgramKind::kCrewset ? r.crewset : r.crewlist) = true;
    stops_.push_back(std::move(r));
  }

  Problems faults(bool& unreadable) const {
    Problems out;
    for (const StopRecord& r : stops_) {
      if (is_access_error(r.stop.error)) unreadable = true;
      const char* who = r.crewset && r.crewlist ? "CREWSET and CREWLIST stop"
                        : r.crewset             ? "CREWSET stops"
                                                : "CREWLIST stops";
      out.push_back({r.stop.file, r.stop.where, "\"" + r.stop.error + "\": " + who + " here"});
    }
    return out;
  }

 private:
  std::vector<StopRecord> stops_;
};

}  // namespace

const std::string& FileNames::of(DataFile file) const {
  switch (file) {
    case DataFile::kDefaults:
      return defaults;
    case DataFile::kJobList:
      return joblist;
    case DataFile::kTasks:
      return tasks;
    case DataFile::kFields:
      return fields;
    case DataFile::kEmployees:
      return employees;
    case DataFile::kForce:
      return force_crewset;
  }
  return defaults;
}

bool Workplace::loaded(DataFile file) const {
  switch (file) {
    case DataFile::kDefaults:
      return default_items.has_value();
    case DataFile::kJobList:
      return jobs.has_value();
    case DataFile::kTasks:
      return tasks.has_value();
    case DataFile::kFields:
      return fields.has_value();
    case DataFile::kEmployees:
      return records.has_value();
    case DataFile::kForce:
      return workforce.has_value();
  }
  return false;
}

// After a refused colour the programs stop; the tool goes on loading the other
// files, in colours that every later boxed message can be shown in.
void safe_colours(Shell& sh) {
  sh.fgcolor = 7;
  sh.bgcolor = 0;
  sh.hicolor = 7;
  sh.apply_colors();
}

// "getdefault", then a boxed message in the colours it set, as every later
// step shows one: a highlight colour the screen refuses stops the programs
// there.
void defaults_shown(Shell& sh) {
  getdefault(sh);
  sh.box("");
}

Workplace load_workplace(Files& files) {
  Workplace w;
  Loader loader;
  const ProgramKind kSet = ProgramKind::kCrewset;
  const ProgramKind kList = ProgramKind::kCrewlist;

  // CREWSET's start-up, every step even where the program would have ended.
  LoaderDevices set_devices(files);
  Shell set(set_devices.devices(), kSet);
  DataTables sd;
  if (!loader.run(kSet, [&] { defaults_shown(set); })) safe_colours(set);
  const bool set_force = loader.run(kSet, [&] { getforce(set, sd); });
  const bool set_jobs = loader.run(kSet, [&] { getjoblist(set, sd); });
  loader.run(kSet, [&] { gettasks(set, sd); });
  const bool set_fields = loader.run(kSet, [&] { getemplparam(set, sd); });
  bool set_emplfile = false;
  if (set_fields) set_emplfile = loader.run(kSet, [&] { open_emplfile(set, sd); });
  if (set_emplfile) loader.run(kSet, [&] { emplsort(set, sd); });
  if (set_jobs) loader.run(kSet, [&] { jobsort(set, sd); });

  // CREWLIST's start-up and its sorts.
  LoaderDevices list_devices(files);
  Shell list(list_devices.devices(), kList);
  DataTables ld;
  if (!loader.run(kList, [&] { defaults_shown(list); })) safe_colours(list);
  const bool list_jobs = loader.run(kList, [&] { getjoblist(list, ld); });
  const bool list_tasks = loader.run(kList, [&] { gettasks(list, ld); });
  const bool list_fields = loader.run(kList, [&] { getemplparam(list, ld); });
  loader.run(kList, [&] { getforce(list, ld); });
  if (list_fields) loader.run(kList, [&] { emplsort(list, ld); });
  if (list_jobs) loader.run(kList, [&] { jobsort(list, ld); });

  w.defaults = set.defaults;
  const std::string& drive = w.defaults.data_drive();
  w.names.joblist = drive + "JOBLIST.INF";
  w.names.tasks = drive + "TASK.INF";
  w.names.fields = drive + "EMPLOYEE.INF";
  w.names.employees = drive + "EMPLFILE.INF";
  w.names.force_crewset = display_name(force_read_name(kSet, w.defaults));
  try {
    w.names.force_crewlist = display_name(crewlist_force_name(files, w.defaults));
  } catch (const FatalStop&) {
    w.names.force_crewlist = display_name(force_read_name(kList, w.defaults));
  }

  // The items themselves, of every file that the loaders accept. What stops
  // these reads has stopped a loader already and is listed from there.
  auto items_of = [&](const std::string& name, auto read, auto& into) {
    try {
      ItemReader items = open_items(files, name);
      into = read(items);
    } catch (const FatalStop&) {
    }
  };
  // The defaults are all read even when a colour is refused afterwards.
  items_of(w.names.defaults, read_default_items, w.default_items);
  if (set_jobs && list_jobs) items_of(w.names.joblist, read_job_entries, w.jobs);
  if (list_tasks) items_of(w.names.tasks, read_task_entries, w.tasks);
  if (set_fields) {
    items_of(w.names.fields, read_field_entries, w.fields);
    w.fieldtable = sd.fieldtable;
  }
  if (set_force) w.workforce = sd.workforce;
  if (set_emplfile) {
    loader.run(kSet, [&] {
      EmployeeFile file(files, w.names.employees, sd.fieldtable);
      std::vector<std::string> records;
      for (std::int64_t n = 1; n <= file.record_count(); ++n) records.push_back(file.read_raw(n));
      w.records = std::move(records);
    });
    if (auto* ro = dynamic_cast<ReadOnlyFiles*>(&files)) {
      w.emplfile_missing = ro->record_file_missing(w.names.employees);
    }
    if (std::optional<std::string> bytes = files.read_file(w.names.employees)) {
      w.emplfile_length = static_cast<std::int64_t>(bytes->size());
    }
  }
  w.faults = loader.faults(w.unreadable);
  return w;
}

}  // namespace crew::crewdata
