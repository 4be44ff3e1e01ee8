#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/data_fault.h"
#include "data/defaults.h"
#include "data/file_names.h"
#include "load/data_tables.h"
#include "platform/files.h"

namespace crew {

// The one start-up load of the programs: which data files they read, in
// which order, under which names, in which program's form, and where they
// stop. It reads through a LoadSource and tells a LoadReporter of each step
// and each fault, in the manner of a log reader with its reporter: the
// programs' reporter shows each step's box and turns a fault into the
// standard error stop; the tools' and SCHEDULE's reporter collects the
// faults, and the load goes on as far as what it has allows.

// The steps of the start-up of the program of `form`, in order. CREWSET
// reads DEFAULT.INF, FORCE.INF (and ends there when the work force is
// empty), JOBLIST.INF, TASK.INF, EMPLOYEE.INF, opens EMPLFILE.INF, and sorts
// the employees and the jobs. CREWLIST reads DEFAULT.INF, JOBLIST.INF,
// TASK.INF, EMPLOYEE.INF and FORCE.INF.
std::span<const LoadStep> startup_steps(LoaderForm form);

// The steps a program takes after its start-up that read data: for each
// employee list CREWLIST opens EMPLFILE.INF and sorts the employees (taking
// each record as one text of 128 characters), then lays the fields out on the
// records as the list begins to read them; for each job list it sorts the
// jobs. None in CREWSET.
std::span<const LoadStep> later_steps(LoaderForm form);

// Where a load reads.
class LoadSource {
 public:
  LoadSource() = default;
  LoadSource(const LoadSource&) = delete;
  LoadSource& operator=(const LoadSource&) = delete;
  virtual ~LoadSource() = default;

  // The bytes of a text data file; nullopt when there is no such file.
  virtual Result<std::optional<std::string>, FileFault> read(const std::string& dos_name) = 0;
  // True when the named file exists.
  virtual bool exists(const std::string& dos_name) = 0;
  // The named record file, open for reading by record number. The programs
  // create a missing one empty; the tools read it as empty and create nothing.
  virtual Result<std::unique_ptr<RecordFile>, FileFault> open_records(
      const std::string& dos_name) = 0;
};

// What a load tells as it goes.
class LoadReporter {
 public:
  LoadReporter() = default;
  LoadReporter(const LoadReporter&) = delete;
  LoadReporter& operator=(const LoadReporter&) = delete;
  virtual ~LoadReporter() = default;

  // A step begins.
  virtual void begin(LoadStep step) { (void)step; }
  // A rule a data file breaks, or a file that cannot be read: the programs
  // stop here and never return. When the reporter returns, the step leaves
  // what it could not load as it was and the load goes on. `unreadable`: the
  // file could not be read at all (no permission, an I/O error, a directory
  // in its place), a fault of the file system rather than of the bytes.
  virtual void fault(LoadStep step, const DataFault& fault, bool unreadable) = 0;
  // CREWSET read an empty work force: true to go on loading (to see what
  // else the workplace holds), false to end the load there, as CREWSET
  // does before it hands over to SCHEDULE.
  virtual bool go_on_without_work_force() { return true; }
};

// A load in the form of one program, step by step, into `defaults` (the
// table `defaults`, with the items read so far when DEFAULT.INF breaks a
// rule) and `tables` (the program-wide tables, with what the load noted in
// `tables.load`).
class StartupLoad {
 public:
  StartupLoad(LoaderForm form, LoadSource& source, LoadReporter& reporter, Defaults& defaults,
              DataTables& tables);

  // Takes one step; a step whose input could not be loaded (the job sort
  // after a job list with a fault) is passed over. Returns false when the load ends here:
  // CREWSET's empty work force, when the reporter says so.
  bool take(LoadStep step);
  // Takes the steps in order until one ends the load; false when one did.
  bool take_all(std::span<const LoadStep> steps);

  // From now on the employee sort meets its stops but makes no order (nor
  // CREWSET's last record): for a caller that wants only where the programs
  // stop, not the order of the employees.
  void without_employee_order() { employee_order_ = false; }

 private:
  // The bytes of a text data file; nullopt after reporting why not.
  std::optional<std::string> bytes_of(LoadStep step, const std::string& dos_name);
  // Notes that the step failed and reports the fault.
  void fail(LoadStep step, const DataFault& fault, bool unreadable = false);
  // False after failing the step with the fault.
  bool check(LoadStep step, const std::optional<DataFault>& fault);

  void defaults();
  bool force();
  void job_list();
  void tasks();
  void fields();
  // Opens EMPLFILE.INF as tables_.emplfile, its fields not laid out; false
  // after failing `step` when it cannot be opened.
  bool open_emplfile(LoadStep step);
  void emplfile();
  void employee_sort();
  void job_sort();

  LoaderForm form_;
  LoadSource& source_;
  LoadReporter& reporter_;
  Defaults& defaults_;
  DataTables& tables_;
  LoadNotes& notes_;
  bool employee_order_ = true;
};

}  // namespace crew
