#pragma once

// A workplace loaded exactly as CREWSET loads it, ready for scheduling runs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/crewdata/loader_devices.h"
#include "apps/crewdata/read_only_files.h"
#include "apps/crewrun/recording_files.h"
#include "apps/crewrun/run_trace.h"
#include "platform/fatal_stop.h"
#include "scheduler/crewset_state.h"
#include "scheduler/schedule_work_force.h"

namespace crew::crewrun {

// The two answers of a run: priority to the PERMANENT job, priority to SHIFT
// PREFERENCE.
struct Answers {
  bool permfirst = false;
  bool shiftfirst = false;
  bool operator==(const Answers&) const = default;
};

// One employee record, at its position in the seniority order.
struct Employee {
  int position = 0;  // 1-based position in `emplorder`
  std::int16_t record = 0;
  EmployeeRecord fields;
};

// One scheduling run and, when asked for, its trace.
struct RunOutcome {
  Answers answers;
  ScheduleResult result;
  std::optional<Trace> trace;
};

// Why a workplace cannot be scheduled.
struct LoadFault {
  enum class Kind {
    kDataFault,    // a data file breaks a rule: CREWSET ends in the standard error stop
    kCannotRead,   // a data file is missing or cannot be read at all
    kNoWorkForce,  // FORCE.INF holds an empty work force
  };
  Kind kind = Kind::kDataFault;
  FatalStop stop;  // the standard error stop, for kDataFault and kCannotRead
};

class LoadedWorkplace {
 public:
  // The workplace whose files `files` holds: its current directory and drives.
  explicit LoadedWorkplace(Files& files);
  LoadedWorkplace(const LoadedWorkplace&) = delete;
  LoadedWorkplace& operator=(const LoadedWorkplace&) = delete;

  // Loads the data files through CREWSET's own start-up: DEFAULT.INF,
  // FORCE.INF, JOBLIST.INF, TASK.INF, EMPLOYEE.INF, EMPLFILE.INF, in this
  // order, then the employee sort by seniority and the job sort; then reads
  // every employee record. No file is created or changed: a missing
  // EMPLFILE.INF reads as an empty one. Returns what keeps the workplace from
  // being scheduled, or nullopt.
  std::optional<LoadFault> load();

  // One scheduling run with these answers, as the first run after CREWSET's
  // start-up; the trace only when `traced`. A fault of the run itself ends
  // in the standard error stop (FatalStop).
  RunOutcome run(Answers answers, bool traced);

  const DataTables& data() const { return st_.data; }
  // Every employee record, in seniority order.
  const std::vector<Employee>& employees() const { return employees_; }
  // The employee of record `record`, or nullptr.
  const Employee* by_record(int record) const;
  // The data files read, in the order read.
  const std::vector<FileRead>& files_read() const { return recording_.reads(); }

 private:
  // The hand-off that CREWSET makes when no work force exists: the program
  // is "found", so that the start-up returns instead of stopping, and never
  // started.
  class NoHandOff : public ProgramRunner {
   public:
    std::optional<std::string> find_program(std::string_view name) override {
      return std::string(name);
    }
    int replace_process(const std::string&) override;
  };

  RecordingFiles recording_;
  crewdata::ReadOnlyFiles read_only_;
  crewdata::LoaderDevices loader_;
  NoHandOff programs_;
  Devices devices_;
  Shell sh_;
  CrewsetState st_;
  std::vector<Employee> employees_;
  std::array<int, SchedulingTables::kMaxRecords + 1> index_{};  // record -> position
};

}  // namespace crew::crewrun
