#pragma once

#include <cstdint>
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
#include "reading/workplace_reader.h"

namespace crew::reading {

// The steps of the programs' start-ups that read a data file or sort.
enum class LoadStep {
  kDefaults,      // DEFAULT.INF, and the colours it sets
  kForce,         // FORCE.INF
  kJobList,       // JOBLIST.INF
  kTasks,         // TASK.INF (in CREWSET with the check that the work force fits)
  kFields,        // EMPLOYEE.INF
  kEmplFile,      // EMPLFILE.INF laid out by the fields
  kEmployeeSort,  // the employee sort by seniority
  kJobSort,       // the job sort by base wage
};

// One standard error stop that a step meets.
struct LoadStop {
  LoadStep step = LoadStep::kDefaults;
  DataFault fault;
  // The file could not be read at all (no permission, an I/O error, a
  // directory in its place): a fault of the file system, not of the bytes.
  bool unreadable = false;
};

// A workplace as one program's start-up loads it, without a screen and
// without changing any file. CREWSET reads DEFAULT.INF, FORCE.INF, JOBLIST.INF,
// TASK.INF, EMPLOYEE.INF and EMPLFILE.INF, then sorts the employees by
// seniority and the jobs by base wage; CREWLIST reads DEFAULT.INF,
// JOBLIST.INF, TASK.INF, EMPLOYEE.INF and FORCE.INF, and makes the same
// sorts for its first employee list and job list. Every step is taken as far
// as what it needs was loaded, even where the program would have stopped
// before it (or, in CREWSET, handed over for an empty work force), so that
// `stops` lists every stop in the order the steps meet them; the first is
// where the program stops.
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
  // EMPLOYEE.INF lays them out, and its layout.
  std::string emplfile_name;
  std::optional<std::vector<std::string>> records;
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
};

// Loads the workplace that `reader` reads as the program of `form` does.
ProgramLoad load_as(LoaderForm form, WorkplaceReader& reader);

}  // namespace crew::reading
