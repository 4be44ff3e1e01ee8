#pragma once

#include <string>
#include <vector>

#include "data/default_file.h"
#include "data/job_list_file.h"

namespace crew {

// The steps of the start-up load that read a data file or sort.
enum class LoadStep {
  kDefaults,      // DEFAULT.INF, and the colours it sets
  kForce,         // FORCE.INF
  kJobList,       // JOBLIST.INF
  kTasks,         // TASK.INF (in CREWSET with the check that the work force fits)
  kFields,        // EMPLOYEE.INF
  kEmplFile,      // EMPLFILE.INF opened (in CREWLIST by its sort, when it sorts) and
                  // laid out by the fields
  kEmployeeSort,  // the employee sort
  kJobSort,       // the job sort
};

// What a load has read beyond the program-wide tables, and how each step
// went: what it loads is there (loaded), it met a fault (failed), or both
// (TASK.INF read whole into its table, and then a work force that the
// scheduler cannot hold with it).
struct LoadNotes {
  bool defaults_read = false;  // DEFAULT.INF's items were all read
  Colours colours;             // from DEFAULT.INF, when they were read and accepted
  std::string force_name;      // the name FORCE.INF was read under
  std::vector<JobEntry> jobs;  // JOBLIST.INF as read, in the program's form
  std::string emplfile_name;   // the name EMPLFILE.INF was opened under

  // What the step loads (its table, its sort) is there.
  bool loaded(LoadStep step) const { return (loaded_ & bit(step)) != 0; }
  // The step met a fault.
  bool failed(LoadStep step) const { return (failed_ & bit(step)) != 0; }
  // A step taken again starts afresh.
  void begin(LoadStep step) {
    loaded_ &= ~bit(step);
    failed_ &= ~bit(step);
  }
  void set_loaded(LoadStep step) { loaded_ |= bit(step); }
  void set_failed(LoadStep step) { failed_ |= bit(step); }

 private:
  static unsigned bit(LoadStep step) { return 1u << static_cast<unsigned>(step); }
  unsigned loaded_ = 0;
  unsigned failed_ = 0;
};

}  // namespace crew
