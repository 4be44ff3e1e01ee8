/*
 * Merges two loads of the same data files, one in CREWSET's form and one in CREWLIST's, into a
 * single Workplace. The stops of both are gathered into shared records, equal ones merging with a
 * flag for each program, and are then worded as problems. The contents follow: defaults, fields,
 * work force and employee records come from CREWSET's load, tasks from CREWLIST's, and jobs need
 * both. A file that did not load leaves its member empty, which is what loaded() tests.
 */
#include "reading/workplace.h"

#include <utility>

#include "data/file_names.h"
#include "reading/program_load.h"

namespace crew::reading {

namespace {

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
    // The tools name the file to mend.
    DataFault f = s.fault;
    // Both programs' stops are brought to one form before they are compared, so that the same
    // fault met by each shares a record.
    f.file = display_name(f.file_at_fault());
    f.content_file.clear();
    StopRecord* found = nullptr;
    for (StopRecord& r : records) {
      if (r.fault == f) found = &r;
    }
    if (found == nullptr) found = &records.emplace_back(StopRecord{f});
    (crewset ? found->crewset : found->crewlist) = true;
  }
}

Problems faults_of(const std::vector<StopRecord>& records) {
  Problems out;
  for (const StopRecord& r : records) {
    // A record is made only together with a flag, so when CREWSET's is unset the stop is
    // CREWLIST's.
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
      return records != nullptr;
    case DataFile::kForce:
      return workforce.has_value();
  }
  return false;
}

Workplace load_workplace(WorkplaceReader& reader) {
  // Where the programs stop, not the order of the employees; the records are
  // CREWSET's load's, the same bytes, not copied out twice.
  return workplace_of(
      load_as(LoaderForm::kCrewset, reader, false, {.employee_order = false}),
      load_as(LoaderForm::kCrewlist, reader, false, {.records = false, .employee_order = false}));
}

// `set` has to be loaded with its records kept: without them the employee file counts as not
// loaded, and its length and record count stay 0.
Workplace workplace_of(const ProgramLoad& set, const ProgramLoad& list) {
  Workplace w;
  std::vector<StopRecord> stops;
  note_stops(set, true, stops, w.unreadable);
  note_stops(list, false, stops, w.unreadable);
  w.faults = faults_of(stops);

  // Copied even when the file was not read to its end, as the names below are built from them;
  // default_items waits for defaults_read.
  w.defaults = set.defaults;
  w.names.joblist = workplace_file_name(DataFile::kJobList, w.defaults);
  w.names.tasks = workplace_file_name(DataFile::kTasks, w.defaults);
  w.names.fields = workplace_file_name(DataFile::kFields, w.defaults);
  w.names.employees = workplace_file_name(DataFile::kEmployees, w.defaults);
  w.names.force_crewset = display_name(set.force_name);
  w.names.force_crewlist = display_name(list.force_name);

  if (set.defaults_read) {
    std::vector<std::string> items;
    // Items count from 1 and the vector from 0: with an itemcount of 3, items 1 to 3 land at
    // indexes 0 to 2.
    for (int i = 1; i <= set.defaults.itemcount; ++i) items.push_back(set.defaults.item(i));
    w.default_items = std::move(items);
  }
  // Present only when both programs accept the job list; the entries are those of CREWSET's load.
  if (set.jobs && list.jobs) w.jobs = set.jobs;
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
  if (set.records) {
    w.emplfile_missing = set.emplfile_missing;
    w.emplfile_length = set.emplfile_length;
    w.record_count = set.record_count;
  }
  return w;
}

}  // namespace crew::reading
