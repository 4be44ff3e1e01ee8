#pragma once

// A workplace loaded exactly as CREWSET loads it, ready for scheduling runs.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assignment/schedule_work_force.h"
#include "assignment/scheduling_tables.h"
#include "data/data_fault.h"
#include "explain/run_trace.h"
#include "load/data_tables.h"
#include "reading/workplace_reader.h"

namespace crew::explain {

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
  DataFault stop;  // the standard error stop, for kDataFault and kCannotRead
};

class LoadedWorkplace {
 public:
  // The workplace whose files `files` holds: its current directory and drives.
  explicit LoadedWorkplace(Files& files) : reader_(files) {}
  // The same workplace with its data as supposed: each file named (a DOS name,
  // as CREWSET opens it) reads as the bytes given instead of those it holds.
  // The bytes stay in memory; no file is written.
  LoadedWorkplace(Files& files, const std::map<std::string, std::string>& supposed);
  LoadedWorkplace(const LoadedWorkplace&) = delete;
  LoadedWorkplace& operator=(const LoadedWorkplace&) = delete;

  // Loads the data files as CREWSET's start-up loads them: DEFAULT.INF,
  // FORCE.INF, JOBLIST.INF, TASK.INF, EMPLOYEE.INF, EMPLFILE.INF, in this
  // order, then the employee sort by seniority and the job sort; then reads
  // every employee record. No file is created or changed: a missing
  // EMPLFILE.INF reads as an empty one. Returns what keeps the workplace from
  // being scheduled, the first stop CREWSET meets, or nullopt.
  std::optional<LoadFault> load();

  // One scheduling run with these answers, as the first run after CREWSET's
  // start-up; the trace only when `traced`, to `depth`.
  RunOutcome run(Answers answers, bool traced, TraceDepth depth = TraceDepth::kEveryTry) const;

  const DataTables& data() const { return data_; }
  // Every employee record, in seniority order.
  const std::vector<Employee>& employees() const { return employees_; }
  // The employee of record `record`, or nullptr.
  const Employee* by_record(int record) const;
  // The data files read, in the order read, with their bytes.
  const reading::FileReads& files_read() const { return reader_.reads(); }

 private:
  reading::WorkplaceReader reader_;
  DataTables data_;
  std::vector<Employee> employees_;
  std::array<int, SchedulingTables::kMaxRecords + 1> index_{};  // record -> position
};

}  // namespace crew::explain
