#include "sample/sample.h"

#include <filesystem>
#include <system_error>

#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "platform/posix/posix_files.h"
#include "transfer/transfer.h"
#include "workplace/data_file.h"

namespace crew::sample {

namespace {

constexpr std::string_view kEmployeesCsv = "employees.csv";

}  // namespace

InitResult write_sample(const std::string& dir) {
  InitResult result;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    result.problems.push_back({dir, "", "cannot make the folder: " + ec.message()});
    return result;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (workplace::data_file_named(name)) {
      result.problems.push_back(
          {(std::filesystem::path(dir) / name).string(), "",
           "already there: the sample goes only into a folder without data files"});
    }
  }
  if (ec) result.problems.push_back({dir, "", "cannot read the folder: " + ec.message()});
  if (!result.problems.empty()) return result;

  PosixFiles files(std::filesystem::absolute(dir).string(), process_environment());
  return write_sample(files);
}

InitResult write_sample(Files& files) {
  InitResult result;
  for (workplace::DataFile f : workplace::kDataFiles) {
    const std::string_view name = workplace::file_name(f);
    if (files.exists(name)) {
      result.problems.push_back(
          {std::string(name), "",
           "already there: the sample goes only into a folder without data files"});
    }
  }
  if (!result.problems.empty()) return result;
  std::string_view employees;
  for (const SampleFile& f : sample_files()) {
    if (f.name == kEmployeesCsv) {
      employees = f.bytes;
    } else if (std::optional<FileFault> fault = files.try_replace(f.name, f.bytes)) {
      result.problems.push_back(
          {std::string(f.name), "",
           "could not be written: " + fault_message(fault->error, fault->file, "")});
      return result;
    }
  }
  transfer::ImportResult imported = transfer::import_csv(files, workplace::DataFile::kEmployees,
                                                         employees, std::string(kEmployeesCsv));
  if (imported.outcome != transfer::Outcome::kDone) {
    result.problems = imported.problems;
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace crew::sample
