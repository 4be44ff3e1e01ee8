#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/employee_file.h"
#include "data/field_table.h"
#include "data/job_table.h"
#include "data/order_table.h"
#include "data/task_table.h"
#include "load/emplfile.h"
#include "load/load_notes.h"
#include "platform/kept_file.h"

namespace crew {

// The program-wide tables of the data files, one instance per program, living
// from their loading until the program ends. `defaults` is in the Shell.
struct DataTables {
  JobTable jobtable;      // `jobtable` with `jobcount`
  TaskTable tasktable;    // `tasktable` with `taskcount`
  FieldTable fieldtable;  // `fieldtable` with `fieldcount`
  std::string workforce;  // one character per task, code = 100 + task number

  EmplOrder emplorder{"emplorder"};  // record numbers, positions 1..emplcount
  JobOrder joborder{"joborder"};     // job numbers, positions 1..jobcount
  // `emplcount`: the records of EMPLFILE.INF. CREWSET sets it when it opens the
  // file; CREWLIST's "emplsort" sets it each time it sorts.
  std::int64_t emplcount = 0;

  // CREWSET: "alpha" for name order, anything else (normally empty) seniority.
  std::string sortmode;
  // CREWLIST: the key ("a" or "s") of the order `emplorder` is in; empty at start.
  std::string emplsortmode;
  // CREWLIST: exactly "a" sorts the jobs by description, anything else by wage.
  std::string jobsortmode;

  // CREWSET: EMPLFILE.INF, open from start-up until the program ends.
  std::unique_ptr<EmplFile> emplfile;
  // CREWSET: `emplrecord`, the record last read from `emplfile`.
  EmployeeRecord emplrecord;

  // CREWSET: FORCE.INF as its start-up read it, which the work-force entry
  // saves over (and then as it saved it).
  std::optional<KeptFile> force_file;

  // What the start-up load noted as it read the files.
  LoadNotes load;
  // The bytes of each text data file as the program last read it (nullopt:
  // there was none), by the DOS name it read it under: the files a run
  // rests on, which a posted run records.
  std::map<std::string, std::optional<std::string>> files_read;
};

}  // namespace crew
