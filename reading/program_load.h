#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_fault.h"
#include "data/defaults.h"
#include "data/employee_file.h"
#include "data/field_table.h"
#include "data/job_list_file.h"
#include "data/order_table.h"
#include "data/task_table.h"
#include "load/load_notes.h"
#include "reading/workplace_reader.h"

namespace crew::reading {

// The records of EMPLFILE.INF as read, 128 bytes each, or none: one set of
// records, never changed once read, shared by the loads and the workplace
// made of them.
using Records = std::shared_ptr<const std::vector<std::string>>;

// One standard error stop that a step meets.
struct LoadStop {
  LoadStep step = LoadStep::kDefaults;
  DataFault fault;
  // The file could not be read at all (no permission, an I/O error, a
  // directory in its place): a fault of the file system, not of the bytes.
  bool unreadable = false;
};

// A workplace as one program's start-up loads it (the one start-up load,
// load/startup_load.h), without a screen and without changing any file, with
// the steps the program takes after its start-up (CREWLIST's first employee
// list and job list). Every step is taken as far as what it needs was loaded,
// even where the program would have stopped before it, so that `stops` lists
// every stop in the order the steps meet them; the first is where the program
// stops. With `end_at_empty_work_force`, the load ends where CREWSET ends it
// when its work force is empty.
struct ProgramLoad {
  // The items of DEFAULT.INF as far as they were read (the program holds them
  // so when it stops in the file).
  Defaults defaults;
  bool defaults_read = false;  // DEFAULT.INF's items were all read

  std::string force_name;  // the name FORCE.INF was read under
  std::optional<std::string> workforce;
  std::optional<std::vector<JobEntry>> jobs;  // in the program's form
  std::optional<JobTable> jobtable;
  std::optional<TaskTable> tasktable;
  std::optional<FieldTable> fieldtable;

  // EMPLFILE.INF: its records (a partial last one padded with blanks) when
  // EMPLOYEE.INF lays them out, the first kHeldRecords of a longer file,
  // and its layout.
  std::string emplfile_name;
  Records records;
  std::int64_t record_count = 0;  // the file's records, held or not
  RecordLayout layout;
  bool emplfile_missing = false;  // the programs would create it empty
  std::int64_t emplfile_length = 0;

  // The sorts, when they were made: `emplorder` by seniority over the
  // `records`, `joborder` by base wage.
  EmplOrder emplorder{"emplorder"};
  bool employees_sorted = false;
  JobOrder joborder{"joborder"};
  bool jobs_sorted = false;

  std::vector<LoadStop> stops;
  // The load ended at CREWSET's empty work force (end_at_empty_work_force).
  bool ended_at_empty_work_force = false;
};

// What a load keeps besides the tables and the stops.
struct LoadKeeps {
  // The records of EMPLFILE.INF, copied out into `records`; without them its
  // name, length and layout are there, for a caller that reads the records
  // from the reader's bytes itself.
  bool records = true;
  // `emplorder` as the employee sort makes it; without it the sort meets its
  // stops all the same, and `employees_sorted` stays false.
  bool employee_order = true;
};

// Loads the workplace that `reader` reads as the program of `form` does.
ProgramLoad load_as(LoaderForm form, WorkplaceReader& reader, bool end_at_empty_work_force = false,
                    LoadKeeps keeps = {});

}  // namespace crew::reading
