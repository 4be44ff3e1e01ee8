/*
 * Loads one workplace twice, first as CREWSET and then as CREWLIST, and merges the two results
 * into one Workplace. The stops of both loads are gathered into one list of records, each marked
 * with the programs that meet it, and then worded as problems. Most of the contents come from
 * CREWSET's load, the tasks from CREWLIST's, and the jobs count as loaded only when both loads
 * have them.
 */
#include "reading/workplace.h"

#include <utility>

#include "data/force_file.h"
#include "reading/program_load.h"

namespace crew::reading {

namespace {

// A DOS name with the data file's own name in upper case, as the user knows
// it ("B:EMPLFILE.INF" for "B:EMPLFILE.inf"); the programs match names
// regardless of case.
std::string display_name(const std::string& dos_name) {
  // Without a drive or folder find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
  // is looked up. For "B:EMPLFILE.inf" start is 2.
  const std::size_t start = dos_name.find_last_of(":\\/") + 1;
  std::optional<DataFile> f = data_file_named(std::string_view(dos_name).substr(start));
  if (!f) return dos_name;
  return dos_name.substr(0, start) + std::string(file_name(*f));
}

struct StopRecord {
  DataFault fault;
  bool crewset = false;
  bool crewlist = false;
};

// Every stop of both programs once, in the order first met, with the
// programs that meet it.
void note_stops(const ProgramLoad& load, bool crewset, std::vector<StopRecord>& records,
                bool& unreadable) {
  for (const LoadStop& s : load.stops) {
    if (s.unreadable) unreadable = true;
    DataFault f = s.fault;
    // The name is brought to its display form before the comparison, so that two spellings of one
    // file that differ only in letter case make one record.
    f.file = display_name(f.file);
    StopRecord* found = nullptr;
    for (StopRecord& r : records) {
      if (r.fault == f) found = &r;
    }
    // A new record starts with both flags false. emplace_back can move the elements, so the
    // pointer is taken from its result and not kept for the next stop.
    if (found == nullptr) found = &records.emplace_back(StopRecord{f});
    (crewset ? found->crewset : found->crewlist) = true;
  }
}

Problems faults_of(const std::vector<StopRecord>& records) {
  Problems out;
  for (const StopRecord& r : records) {
    // The last case needs no test of its own: note_stops sets at least one flag in every record.
    const char* who = r.crewset && r.crewlist ? "CREWSET and CREWLIST stop"
                      : r.crewset             ? "CREWSET stops"
                                              : "CREWLIST stops";
    out.push_back({r.fault.file, r.fault.where, "\"" + r.fault.error + "\": " + who + " here"});
  }
  return out;
}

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

Workplace load_workplace(WorkplaceReader& reader) {
  // CREWSET's load comes first, so its stops lead the list and those that only CREWLIST meets
  // follow.
  const ProgramLoad set = load_as(LoaderForm::kCrewset, reader);
  const ProgramLoad list = load_as(LoaderForm::kCrewlist, reader);

  Workplace w;
  std::vector<StopRecord> stops;
  note_stops(set, true, stops, w.unreadable);
  note_stops(list, false, stops, w.unreadable);
  w.faults = faults_of(stops);

  w.defaults = set.defaults;
  // The drive is taken from w.defaults, so the defaults must be copied in before the names are
  // built.
  const std::string& drive = w.defaults.data_drive();
  w.names.joblist = drive + "JOBLIST.INF";
  w.names.tasks = drive + "TASK.INF";
  w.names.fields = drive + "EMPLOYEE.INF";
  w.names.employees = drive + "EMPLFILE.INF";
  w.names.force_crewset = display_name(set.force_name);
  w.names.force_crewlist = display_name(list.force_name);

  if (set.defaults_read) {
    std::vector<std::string> items;
    for (int i = 1; i <= set.defaults.itemcount; ++i) items.push_back(set.defaults.item(i));
    w.default_items = std::move(items);
  }
  if (set.jobs && list.jobs) w.jobs = set.jobs;
  // CREWSET's task step also checks that the work force fits; the tasks are taken from the load
  // without that check.
  if (list.tasktable) {
    std::vector<Task> tasks;
    for (int t = 1; t <= list.tasktable->taskcount; ++t) tasks.push_back(list.tasktable->task(t));
    w.tasks = std::move(tasks);
  }
  if (set.fieldtable) {
    std::vector<Field> fields;
    for (int i = 1; i <= set.fieldtable->fieldcount; ++i)
      fields.push_back(set.fieldtable->field(i));
    w.fields = std::move(fields);
    w.fieldtable = *set.fieldtable;
  }
  w.workforce = set.workforce;
  w.records = set.records;
  // Without records these two keep their initial values, so emplfile_missing being false does not
  // prove that the file is there.
  if (set.records) {
    w.emplfile_missing = set.emplfile_missing;
    w.emplfile_length = set.emplfile_length;
  }
  return w;
}

}  // namespace crew::reading
