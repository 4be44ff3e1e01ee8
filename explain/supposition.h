#pragma once

// "What if": changes to a workplace's data supposed for a run. Each is made
// on the data files' bytes in memory, in the data tool's layout, and checked
// as the data tool checks the workplace; no file is ever written.

#include <map>
#include <string>
#include <vector>

#include "explain/loaded_workplace.h"
#include "platform/files.h"
#include "platform/result.h"

namespace crew::explain {

// One change, as the user gave it (UTF-8).
struct Supposition {
  enum class Kind {
    kEmployee,   // `subject` an employee as --explain names one, `change` FIELD=VALUE
    kWorkForce,  // `change` +TASK or -TASK, the task by its number or its name
    kJob,        // `subject` a job by its number or its description, `change` wage=VALUE
  };
  Kind kind = Kind::kEmployee;
  std::string subject;
  std::string change;
  bool operator==(const Supposition&) const = default;
};

// The fields of an employee record a supposition can change, as
// "FIELD=VALUE" names them (letter case, blanks, "-" and "_" aside; the names
// EMPLOYEE.INF gives them will do as well): seniority, preferred-shifts,
// preferred-job, job-choices. Job choices are job numbers separated by
// blanks or commas, 0 for a blank, as the CSV form of EMPLFILE.INF has them.
inline constexpr const char* kSupposableFields =
    "seniority, preferred-shifts, preferred-job, job-choices";

// The data as supposed.
struct SupposedData {
  // The files changed: the DOS name CREWSET opens each under, and the bytes it
  // reads as.
  std::map<std::string, std::string> files;
  // Each change in words (code page 437), in the order given: "ADAMS
  // (seniority 1): job choices 6 4 instead of 4".
  std::vector<std::string> changes;
};

// The data of `as_is` (loaded from `files`) with every supposition made, in
// order, each on the data as those before it left them; or what keeps the
// first that cannot be made (UTF-8): an employee, field, task or job that is
// not there or not one, a value the data tool refuses for the field, a change
// after which the data tool finds a problem that was not there before.
Result<SupposedData, std::string> suppose(Files& files, const LoadedWorkplace& as_is,
                                          const std::vector<Supposition>& suppositions);

}  // namespace crew::explain
