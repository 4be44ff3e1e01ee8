/*
 * Builds DOS names by joining text: a prefix from the default parameters, then a file's own name,
 * with no separator put between them. Names derived from another name (backup, lock, history
 * folder) first find where its own name starts, so that drive and folders are kept as they are.
 * Going back from a name to a data file ignores letter case. The lists at the end combine these
 * steps over kDataFiles, whose order decides the order of their results.
 */
#include "data/file_names.h"

#include <algorithm>
#include <cctype>

#include "platform/dos_name.h"
#include "platform/printer_sink.h"

namespace crew {

namespace {

// Where a DOS name's own name starts, after its drive and folders.
std::size_t name_start(std::string_view dos_name) {
  // The last colon or slash of either kind ends the prefix: "B:DATA\FORCE.inf" gives 7,
  // "B:FORCE.INF" gives 2, and a bare name 0.
  const std::size_t at = dos_name.find_last_of(":\\/");
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

std::string own_name(std::string_view dos_name) {
  return display_name(dos_name.substr(name_start(dos_name)));
}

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
  // Reached only by a value that is none of the enumerators.
  return {};
}

// `name` must be a bare file name: with a drive or folder in front it matches nothing, so callers
// cut that off first, as display_name does.
std::optional<DataFile> data_file_named(std::string_view name) {
  for (DataFile f : kDataFiles) {
    if (same_name_ignoring_case(name, file_name(f))) return f;
  }
  return std::nullopt;
}

std::string data_file_name(DataFile file, const Defaults& defaults, LoaderForm form) {
  switch (file) {
    case DataFile::kDefaults:
      return defaults.program_drive() + "DEFAULT.INF";
    case DataFile::kJobList:
    case DataFile::kTasks:
    case DataFile::kFields:
      return defaults.data_drive() + std::string(file_name(file));
    case DataFile::kEmployees:
      return defaults.data_drive() + "EMPLFILE.inf";
    case DataFile::kForce:
      if (form == LoaderForm::kCrewset) {
        return defaults.data_drive() + defaults.data_subdirectory() + "FORCE.inf";
      }
      return defaults.data_drive() + "FORCE.INF";
  }
  return {};
}

// `exists` is asked only when a subdirectory is set. Without one, the name beside CREWSET's would
// be the data drive's own, which the last line returns anyway.
std::string crewlist_force_name(const Defaults& defaults,
                                const std::function<bool(std::string_view)>& exists) {
  if (!defaults.data_subdirectory().empty()) {
    std::string beside_crewset = defaults.data_drive() + defaults.data_subdirectory() + "FORCE.INF";
    if (exists(beside_crewset)) return beside_crewset;
  }
  return data_file_name(DataFile::kForce, defaults, LoaderForm::kCrewlist);
}

std::string workplace_file_name(DataFile file, const Defaults& defaults) {
  // DEFAULT.INF skips data_file_name, which would put the drive for program in front once the
  // table is filled.
  if (file == DataFile::kDefaults) return std::string(file_name(file));
  return display_name(data_file_name(file, defaults, LoaderForm::kCrewset));
}

std::string display_name(std::string_view dos_name) {
  const std::size_t start = name_start(dos_name);
  std::optional<DataFile> f = data_file_named(dos_name.substr(start));
  if (!f) return std::string(dos_name);
  return std::string(dos_name.substr(0, start)) + std::string(file_name(*f));
}

std::string backup_name(std::string_view dos_name) {
  // The search starts after the folders, so a dot in a folder's name is passed over:
  // "DATA.D\EMPLFILE" becomes "DATA.D\EMPLFILE.BAK". Without a dot the position is npos, and
  // substr keeps the whole name.
  const std::size_t dot = dos_name.find('.', name_start(dos_name));
  return std::string(dos_name.substr(0, dot)) + ".BAK";
}

std::string lock_name(std::string_view dos_name) {
  const std::size_t dot = dos_name.find('.', name_start(dos_name));
  return std::string(dos_name.substr(0, dot)) + ".LCK";
}

std::string history_folder(std::string_view dos_name) {
  return std::string(dos_name.substr(0, name_start(dos_name))) + "HISTORY\\";
}

std::optional<DataFile> data_file_of_backup(std::string_view name) {
  for (DataFile file : kDataFiles) {
    // The backup names are derived afresh through backup_name, so the two functions cannot drift
    // apart. They carry no folder, so `name` must not either.
    const std::string backup = backup_name(file_name(file));
    if (same_name_ignoring_case(backup, name)) return file;
  }
  return std::nullopt;
}

// Files are gathered by folder in one pass over kDataFiles. With no drive or subdirectory set, all
// six share "HISTORY\"; with "B:" and "CREW\" there are three places.
std::vector<HistoryPlace> workplace_histories(const Defaults& defaults) {
  std::vector<HistoryPlace> out;
  for (DataFile f : kDataFiles) {
    const std::string name = workplace_file_name(f, defaults);
    const std::string folder = history_folder(name);
    // Folders match regardless of letter case, as the file system's names do.
    auto same = std::find_if(out.begin(), out.end(), [&](const HistoryPlace& h) {
      return same_name_ignoring_case(h.folder, folder);
    });
    if (same == out.end()) {
      // The first file found in a folder gives the place its `beside` name; later ones only join
      // `files`.
      out.push_back({folder, {f}, name});
    } else {
      same->files.push_back(f);
    }
  }
  return out;
}

std::vector<std::string> saved_file_names(const Defaults& defaults) {
  std::vector<std::string> names;
  // With empty items two or three of these folders are the same text, and the check below drops
  // the repeats: 6 names when both are empty, 18 when both are set.
  for (const std::string& folder : {std::string(), defaults.data_drive(),
                                    defaults.data_drive() + defaults.data_subdirectory()}) {
    for (DataFile file : kDataFiles) {
      std::string name = folder + std::string(file_name(file));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

std::vector<std::string> temporaries_folders(const Defaults& defaults) {
  std::vector<std::string> names = saved_file_names(defaults);
  // Ends in a backslash with no file name after it, since only the folder part of these names
  // counts.
  names.push_back(std::string(kDefaultPrintoutFolder) + "\\");
  return names;
}

}  // namespace crew
