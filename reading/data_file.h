#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace crew::reading {

// The six data files of a workplace.
enum class DataFile { kDefaults, kJobList, kTasks, kFields, kEmployees, kForce };

inline constexpr std::array<DataFile, 6> kDataFiles = {DataFile::kDefaults,  DataFile::kJobList,
                                                       DataFile::kTasks,     DataFile::kFields,
                                                       DataFile::kEmployees, DataFile::kForce};

// The file's DOS name: "DEFAULT.INF", "JOBLIST.INF", "TASK.INF",
// "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF".
std::string_view file_name(DataFile file);

// The data file a name stands for, regardless of letter case; nullopt for any
// other name.
std::optional<DataFile> data_file_named(std::string_view name);

}  // namespace crew::reading
