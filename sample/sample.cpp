#include "sample/sample.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/file_names.h"
#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "platform/posix/posix_files.h"
#include "save/save.h"
#include "transfer/transfer.h"

namespace crew::sample {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEmployeesCsv = "employees.csv";

std::unique_ptr<Files> host_files(const std::string& folder) {
  return std::make_unique<PosixFiles>(folder, process_environment());
}

// A new folder beside `dir` (in the same file system, so that its files can
// be renamed into `dir`), or an empty path with `problem` set.
fs::path sibling_folder(const fs::path& dir, std::string& problem) {
  const fs::path parent = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
  std::string templ = (parent / ("." + dir.filename().string() + ".init-XXXXXX")).string();
  if (::mkdtemp(templ.data()) == nullptr) {
    problem = "cannot make a folder beside it: " +
              std::error_code(errno, std::generic_category()).message();
    return {};
  }
  return templ;
}

// Writes the sample into `folder` through `files`; the problems, or none.
Problems write_files(Files& files) {
  std::string_view employees;
  std::vector<NewFileBytes> made;
  for (const SampleFile& f : sample_files()) {
    if (f.name == kEmployeesCsv) {
      employees = f.bytes;
    } else {
      made.push_back({std::string(f.name), std::string(f.bytes)});
    }
  }
  const SaveResult saved = save_new_files(files, made, "made by crewdata init");
  if (!saved.saved()) {
    if (!saved.fault) return {{saved.dos_name, "", saved.message}};
    const FileFault& fault = *saved.fault;
    return {{saved.dos_name, "",
             "could not be written: " + fault_message(fault.error, fault.file, fault.detail)}};
  }
  transfer::ImportResult imported =
      transfer::import_csv(files, DataFile::kEmployees, employees, std::string(kEmployeesCsv));
  if (imported.outcome != transfer::Outcome::kDone) return imported.problems;
  return {};
}

}  // namespace

InitResult write_sample(const std::string& dir, const FilesOfFolder& files_of) {
  InitResult result;
  const fs::path target = fs::absolute(dir).lexically_normal();
  std::error_code ec;
  const bool existed = fs::exists(target, ec);
  if (existed) {
    if (!fs::is_directory(target, ec)) {
      result.problems.push_back({dir, "", "is not a folder"});
      return result;
    }
    for (const auto& entry : fs::directory_iterator(target, ec)) {
      const std::string name = entry.path().filename().string();
      if (data_file_named(name)) {
        result.problems.push_back(
            {(fs::path(dir) / name).string(), "",
             "already there: the sample goes only into a folder without data files"});
      }
    }
    if (ec) result.problems.push_back({dir, "", "cannot read the folder: " + ec.message()});
    if (!result.problems.empty()) return result;
  } else {
    fs::create_directories(target.parent_path(), ec);
  }

  // The whole workplace is made in a folder of its own first, so that a
  // failure at any file leaves nothing behind in `dir`.
  std::string problem;
  const fs::path staging = sibling_folder(target, problem);
  if (staging.empty()) {
    result.problems.push_back({dir, "", problem});
    return result;
  }
  {
    std::unique_ptr<Files> files = files_of ? files_of(staging.string()) : host_files(staging);
    result.problems = write_files(*files);
  }
  if (result.problems.empty()) {
    if (!existed) {
      // mkdtemp made the folder for its owner alone; the workplace gets the
      // mode of a folder made as usual.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      fs::permissions(staging, static_cast<fs::perms>(0777 & ~mask), ec);
      if (!ec) fs::rename(staging, target, ec);
      if (ec) result.problems.push_back({dir, "", "cannot be made: " + ec.message()});
    } else {
      // Into the folder that is there: file by file under the workplace's
      // lock, and back out again when one cannot be moved.
      std::unique_ptr<Files> target_files =
          files_of ? files_of(target.string()) : host_files(target);
      auto lock = lock_workplace(*target_files, "DEFAULT.INF");
      if (!lock) {
        result.problems.push_back(
            {dir, "", "cannot be locked: " + fault_message(lock.fault().error, "", "")});
      }
      // Another program may have written a data file since the folder was
      // looked at; under the lock none can.
      for (DataFile f : kDataFiles) {
        if (lock && target_files->exists(file_name(f))) {
          result.problems.push_back(
              {(fs::path(dir) / std::string(file_name(f))).string(), "",
               "already there: the sample goes only into a folder without data files"});
        }
      }
      std::vector<fs::path> moved;
      for (const auto& entry : fs::directory_iterator(staging, ec)) {
        if (!result.problems.empty()) break;
        const fs::path to = target / entry.path().filename();
        fs::rename(entry.path(), to, ec);
        if (ec) {
          result.problems.push_back({to.string(), "", "cannot be written: " + ec.message()});
          break;
        }
        moved.push_back(to);
      }
      if (result.problems.empty()) {
        if (auto fault = target_files->try_sync_folder("DEFAULT.INF")) {
          result.problems.push_back({dir, "",
                                     "was written, but could not be flushed to the disk (" +
                                         fault->error + "): it may not survive a power loss"});
        }
      } else {
        for (const fs::path& p : moved) fs::remove(p, ec);
      }
    }
  }
  fs::remove_all(staging, ec);
  result.written = result.problems.empty();
  return result;
}

InitResult write_sample(Files& files) {
  InitResult result;
  for (DataFile f : kDataFiles) {
    const std::string_view name = file_name(f);
    if (files.exists(name)) {
      result.problems.push_back(
          {std::string(name), "",
           "already there: the sample goes only into a folder without data files"});
    }
  }
  if (!result.problems.empty()) return result;
  result.problems = write_files(files);
  result.written = result.problems.empty();
  return result;
}

}  // namespace crew::sample
