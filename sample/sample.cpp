#include "sample/sample.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/file_names.h"
#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/staging_folder.h"
#include "save/save.h"
#include "transfer/transfer.h"

namespace crew::sample {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEmployeesCsv = "employees.csv";

// A workplace whose files were all written, but whose folder could not be
// flushed: a line short enough for SCHEDULE's message row.
constexpr const char* kUnflushed =
    "The workplace was saved, not flushed to disk: it may not survive a power loss";

std::unique_ptr<Files> host_files(const std::string& folder) {
  return std::make_unique<PosixFiles>(folder, process_environment());
}

// Writes the sample into `folder` through `files`; the problems, or none.
// `written` is set when the files were all written but their folder could
// not be flushed to the disk (the problem says so), with `error` the
// fault's name when it is known.
Problems write_files(Files& files, bool& written, std::string& error) {
  written = false;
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
    written = saved.written;
    if (saved.written) {
      error = saved.fault->error;
      return {{"", "", kUnflushed}};
    }
    if (!saved.fault) return {{saved.dos_name, "", saved.message}};
    const FileFault& fault = *saved.fault;
    return {{saved.dos_name, "",
             "could not be written: " + fault_message(fault.error, fault.file, fault.detail)}};
  }
  transfer::ImportResult imported =
      transfer::import_csv(files, DataFile::kEmployees, employees, std::string(kEmployeesCsv));
  if (imported.outcome != transfer::Outcome::kDone) {
    written = !imported.written.empty();
    if (written) return {{"", "", kUnflushed}};
    return imported.problems;
  }
  return {};
}

// The mode of a folder made as usual in the folder that holds `folder`: 0777
// less the umask, and the set-group-ID bit that a folder made there takes
// from it.
mode_t new_folder_mode(const std::string& folder) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ::stat(folder.c_str(), &st);
  return (0777 & ~mask) | (st.st_mode & S_ISGID);
}

// True when the folder carries access control lists of its own, which a
// folder renamed in its place would not have.
bool has_access_lists(const std::string& dir) {
  for (const char* name : {"system.posix_acl_access", "system.posix_acl_default"}) {
    if (::getxattr(dir.c_str(), name, nullptr, 0) >= 0) return true;
  }
  return false;
}

// Whether the new workplace may take the place of the existing folder `dir`
// as a whole: an empty folder of this user's own, without access lists of
// its own (the folder's mode and group are given to the new one).
bool may_replace(const std::string& dir, const struct stat& st) {
  return list_directory(dir).empty() && st.st_uid == ::geteuid() && !has_access_lists(dir);
}

// The files of the staging folder in the order they are moved in: DEFAULT.INF
// last, so that a folder the move did not finish is one the programs do not
// take for a workplace ("File not found (DEFAULT.INF)") until the next init
// finishes it.
std::vector<std::string> move_order(const std::string& staging) {
  std::vector<std::string> names;
  std::string defaults;
  for (std::string& name : list_directory(staging)) {
    if (name == kStagingJournal) continue;
    if (data_file_named(name) == DataFile::kDefaults) {
      defaults = std::move(name);
    } else {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  if (!defaults.empty()) names.push_back(defaults);
  return names;
}

std::unique_ptr<Files> files_for(const std::string& folder, const FilesOfFolder& files_of) {
  return files_of ? files_of(folder) : host_files(folder);
}

// Puts the staging folder's workplace into the existing folder `dir` under
// its lock: in its place when it may, otherwise file by file.
Problems put_into_existing(StagingFolder& staging, const fs::path& target, const std::string& dir,
                           const FilesOfFolder& files_of) {
  std::unique_ptr<Files> target_files = files_for(target.string(), files_of);
  auto lock = lock_workplace(*target_files, "DEFAULT.INF");
  if (!lock) return {{dir, "", "cannot be locked: " + fault_message(lock.fault().error, "", "")}};
  // Another program may have written a data file since the folder was
  // looked at; under the lock none can.
  Problems problems;
  for (DataFile f : kDataFiles) {
    if (target_files->exists(file_name(f))) {
      problems.push_back({(fs::path(dir) / std::string(file_name(f))).string(), "",
                          "already there: the sample goes only into a folder without data files"});
    }
  }
  if (!problems.empty()) return problems;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    return {
        {dir, "", "cannot be read: " + std::error_code(errno, std::generic_category()).message()}};
  }
  if (may_replace(target.string(), st)) {
    const int err = staging.rename_into_place(st.st_mode & 07777, st.st_gid);
    if (err == 0) return {};
    // Something came into the folder meanwhile, or the mode or group could
    // not be given: the files go in one by one.
    if (err != ENOTEMPTY && err != EEXIST && err != EPERM) {
      return {{dir, "",
               "cannot be written: " + std::error_code(err, std::generic_category()).message()}};
    }
  }
  const std::string problem = staging.move_into_place(move_order(staging.path()));
  if (!problem.empty()) return {{dir, "", problem}};
  return {};
}

}  // namespace

std::vector<std::string> finish_cut_inits(const std::string& dir, const FilesOfFolder& files_of,
                                          Problems& problems, bool* finished) {
  std::vector<std::string> told;
  const fs::path target = fs::absolute(dir).lexically_normal();
  const std::vector<CutStaging> cut = cut_staging_folders(target.string());
  if (cut.empty()) return told;
  std::unique_ptr<Files> target_files;
  Result<std::unique_ptr<FolderLock>, FileFault> lock = std::unique_ptr<FolderLock>();
  if (is_directory(target.string())) {
    target_files = files_for(target.string(), files_of);
    lock = lock_workplace(*target_files, "DEFAULT.INF");
    if (!lock) {
      problems.push_back(
          {dir, "", "cannot be locked: " + fault_message(lock.fault().error, "", "")});
      return told;
    }
  }
  for (const CutStaging& c : cut) {
    const std::string name = fs::path(c.path).filename().string();
    if (!c.journal || !target_files) {
      const FinishedStaging done = finish_cut_staging(CutStaging{c.path, false}, target.string());
      if (!done.problem.empty()) {
        problems.push_back({c.path, "", done.problem});
      } else {
        told.push_back("Removed " + c.path + ", left by an init of " + dir +
                       " that was cut short.");
      }
      continue;
    }
    const FinishedStaging done = finish_cut_staging(c, target.string());
    if (!done.problem.empty()) {
      problems.push_back({c.path, "", done.problem});
      continue;
    }
    std::string line = "Finished the init of " + dir + " that was cut short: " +
                       (done.moved.empty() ? std::string("its files were all in place")
                                           : "moved in " + std::to_string(done.moved.size()) +
                                                 (done.moved.size() == 1 ? " file" : " files"));
    for (const std::string& d : done.dropped) {
      line += "; " + d + " was there already and stays as it is";
    }
    told.push_back(line + ".");
    if (finished) *finished = true;
  }
  return told;
}

Problems cut_inits(const std::string& dir) {
  Problems found;
  const fs::path target = fs::absolute(dir).lexically_normal();
  for (const CutStaging& c : cut_staging_folders(target.string())) {
    found.push_back({c.path, "",
                     c.journal ? "an init of " + dir +
                                     " was cut short while it moved the workplace in: the next "
                                     "crewdata init " +
                                     dir + " or crewdata check --fix finishes it"
                               : "left by an init of " + dir +
                                     " that was cut short: the next crewdata init or crewdata "
                                     "check --fix removes it"});
  }
  return found;
}

InitResult write_sample(const std::string& dir, const FilesOfFolder& files_of) {
  InitResult result;
  const fs::path target = fs::absolute(dir).lexically_normal();
  // What an init of this folder that was cut short left goes first: its
  // workplace finished, or its staging folder removed.
  bool finished = false;
  result.notes = finish_cut_inits(dir, files_of, result.problems, &finished);
  if (!result.problems.empty()) return result;
  if (finished) {
    result.written = true;
    return result;
  }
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
  // failure at any file, or a cut at any moment, leaves nothing of it in
  // `dir`.
  StagingFolder staging(target.string());
  if (!staging.ok()) {
    result.problems.push_back(
        {dir, "",
         "cannot make a folder beside it: " +
             std::error_code(staging.error(), std::generic_category()).message()});
    return result;
  }
  // The staging folder is made as the workplace's folder is to be, so that
  // its files are made as new files of the workplace: the existing folder's
  // group and permissions, or those a folder made as usual has.
  struct stat target_st {};
  if (existed && ::stat(target.c_str(), &target_st) == 0) {
    staging.give(target_st.st_mode & 07777, target_st.st_gid);
  } else {
    staging.give(new_folder_mode(staging.path()), std::nullopt);
  }
  {
    std::unique_ptr<Files> files = files_for(staging.path(), files_of);
    bool unflushed = false;
    std::string error;
    result.problems = write_files(*files, unflushed, error);
    // A staging folder that cannot be flushed is not put in place.
    if (unflushed) {
      result.problems = {{dir, "",
                          "the new workplace could not be flushed to the disk" +
                              (error.empty() ? std::string() : " (" + error + ")") +
                              ", so it was not put in place"}};
    }
  }
  if (!result.problems.empty()) return result;
  if (!existed) {
    const int err = staging.rename_into_place(new_folder_mode(staging.path()), std::nullopt);
    if (err != 0) {
      result.problems.push_back(
          {dir, "", "cannot be made: " + std::error_code(err, std::generic_category()).message()});
    }
  } else {
    result.problems = put_into_existing(staging, target, dir, files_of);
  }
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
  bool unflushed = false;
  std::string error;
  result.problems = write_files(files, unflushed, error);
  result.written = result.problems.empty();
  return result;
}

}  // namespace crew::sample
