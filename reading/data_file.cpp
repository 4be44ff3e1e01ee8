/*
 * Translates between the data files and their DOS names; the switch in file_name() is the one
 * table, and the way back searches it.
 */
#include "reading/data_file.h"

#include "platform/dos_name.h"

namespace crew::reading {

std::string_view file_name(DataFile file) {
  switch (file) {
    case DataFile::kDefaults:
      return "DEFAULT.INF";
    case DataFile::kJobList:
      return "JOBLIST.INF";
    case DataFile::kTasks:
      return "TASK.INF";
    case DataFile::kFields:
      return "EMPLOYEE.INF";
    case DataFile::kEmployees:
      return "EMPLFILE.INF";
    case DataFile::kForce:
      return "FORCE.INF";
  }
  // Only a value outside the enumerators gets here; without a default case, compilers can warn
  // about an enumerator that has no name.
  return {};
}

std::optional<DataFile> data_file_named(std::string_view name) {
  for (DataFile f : kDataFiles) {
    if (same_name_ignoring_case(name, file_name(f))) return f;
  }
  return std::nullopt;
}

}  // namespace crew::reading
