#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/field_table.h"
#include "data/file_names.h"
#include "data/job_list_file.h"
#include "data/task_table.h"
#include "reading/problem.h"
#include "reading/program_load.h"
#include "reading/workplace_reader.h"

namespace crew::reading {
// The DOS names under which the programs open the data files, with the drive
// and subdirectory items of DEFAULT.INF in front.
struct FileNames {
  std::string defaults = "DEFAULT.INF";
  std::string joblist = "JOBLIST.INF";
  std::string tasks = "TASK.INF";
  std::string fields = "EMPLOYEE.INF";
  std::string employees = "EMPLFILE.INF";
  std::string force_crewset = "FORCE.INF";   // read at start-up and written by the entry
  std::string force_crewlist = "FORCE.INF";  // read by CREWLIST (CREWSET's when it is there)

  // The name the data tool reads and writes for a file (FORCE.INF: CREWSET's).
  const std::string& of(DataFile file) const;
};

// A workplace as the programs load it.
struct Workplace {
  // Every standard error stop that loading and sorting meet, once each, saying
  // which of the two programs stop with it.
  Problems faults;
  // A file could not be read at all (no permission, an I/O error).
  bool unreadable = false;

  // The defaults as loaded (all items, even when a colour was refused).
  Defaults defaults;
  FileNames names;

  // The items of each file, present only when the programs' loaders accept it.
  std::optional<std::vector<std::string>> default_items;  // items 1 to N
  std::optional<std::vector<JobEntry>> jobs;
  std::optional<std::vector<Task>> tasks;    // tasks 1 to taskcount
  std::optional<std::vector<Field>> fields;  // fields 1 to fieldcount
  std::optional<std::string> workforce;
  // EMPLFILE.INF's records of 128 bytes, present when EMPLOYEE.INF is loaded
  // and the record file can be laid out; a partial last record is padded with
  // blanks, as the programs read it.
  Records records;
  FieldTable fieldtable;
  // The file's records, more than `records` holds of a file longer than the
  // tools read (kHeldRecords).
  std::int64_t record_count = 0;
  std::int64_t emplfile_length = 0;
  bool emplfile_missing = false;

  bool loaded(DataFile file) const;
};

// Loads the workplace that `reader` reads as both programs load it, CREWSET's
// and CREWLIST's forms, and never changes a file.
Workplace load_workplace(WorkplaceReader& reader);
// The same, of the loads in CREWSET's form (`set`) and CREWLIST's (`list`).
Workplace workplace_of(const ProgramLoad& set, const ProgramLoad& list);

}  // namespace crew::reading
