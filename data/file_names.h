#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_fault.h"
#include "data/defaults.h"

namespace crew {

// Every name of a data file and of its backup, made in one place from the
// default parameters. Drive and subdirectory items are plain prefixes: a
// name is the item's text followed at once by the file's own name.

// The six data files of a workplace.
enum class DataFile { kDefaults, kJobList, kTasks, kFields, kEmployees, kForce };

inline constexpr std::array<DataFile, 6> kDataFiles = {DataFile::kDefaults,  DataFile::kJobList,
                                                       DataFile::kTasks,     DataFile::kFields,
                                                       DataFile::kEmployees, DataFile::kForce};

// The file's own name as users know it: "DEFAULT.INF", "JOBLIST.INF",
// "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF".
std::string_view file_name(DataFile file);

// The data file a name stands for, regardless of letter case; nullopt for any
// other name.
std::optional<DataFile> data_file_named(std::string_view name);

// The DOS name under which the program of `form` opens `file`:
// - DEFAULT.INF: drive for program in front; the programs read it before the
//   table holds anything, so that it is "DEFAULT.INF" in the current
//   directory;
// - JOBLIST.INF, TASK.INF, EMPLOYEE.INF: drive for data in front;
// - EMPLFILE.INF: drive for data and "EMPLFILE.inf", as both programs write
//   it (a missing file is created under this name);
// - FORCE.INF: in CREWSET drive for data, subdirectory for data and
//   "FORCE.inf", the name it reads at start-up and writes the work force
//   under, so that the entered work force is the one the next start finds;
//   in CREWLIST drive for data and "FORCE.INF" (but see crewlist_force_name).
std::string data_file_name(DataFile file, const Defaults& defaults, LoaderForm form);

// The name under which CREWLIST reads FORCE.INF, at start-up and for its
// work-force report: CREWSET's FORCE.INF when a subdirectory for data is set
// and the file is there (`exists` says whether a file exists), so that it
// prints the work force CREWSET schedules; otherwise, as in installations
// whose FORCE.INF lies on the data drive alone,
// data_file_name(kForce, defaults, kCrewlist).
std::string crewlist_force_name(const Defaults& defaults,
                                const std::function<bool(std::string_view)>& exists);

// The name the data tool and SCHEDULE read and write a file under, with the
// file's own name as users know it: CREWSET's name, in capitals
// ("B:DATA\FORCE.INF"); DEFAULT.INF where the programs read it, in the
// current directory.
std::string workplace_file_name(DataFile file, const Defaults& defaults);

// A DOS name with a data file's own name in capitals ("B:EMPLFILE.INF" for
// "B:EMPLFILE.inf"); any other name as it is. The file system matches names
// regardless of case, so both name one file.
std::string display_name(std::string_view dos_name);

// A DOS name's own name, without its drive and folders, a data file's in
// capitals ("EMPLFILE.INF" for "B:DATA\EMPLFILE.inf").
std::string own_name(std::string_view dos_name);

// The name of a file's backup: its extension replaced by BAK ("FORCE.INF"
// gives "FORCE.BAK", "B:DATA\FORCE.inf" "B:DATA\FORCE.BAK"), or BAK added to
// a name without one.
std::string backup_name(std::string_view dos_name);
// The data file whose backup a name is ("EMPLFILE.BAK"), regardless of
// letter case; nullopt for any other name.
std::optional<DataFile> data_file_of_backup(std::string_view name);

// The name of the lock file that says who holds a file: its extension
// replaced by LCK ("EMPLFILE.INF" gives "EMPLFILE.LCK"), beside it.
std::string lock_name(std::string_view dos_name);

// The folder of the workplace's history beside a data file, as a DOS name
// ending in a backslash: "HISTORY\" beside "EMPLFILE.INF", "B:DATA\HISTORY\"
// beside "B:DATA\EMPLFILE.INF".
std::string history_folder(std::string_view dos_name);

// One history of a workplace: the folder where it lies (history_folder), the
// data files whose changes it records, and the name of one of them there
// (workplace_file_name), by which the history and the saves find it.
struct HistoryPlace {
  std::string folder;
  std::vector<DataFile> files;
  std::string beside;
};

// The histories of the workplace whose defaults are `defaults`: one for each
// folder that holds data files (usually one for all six), in the order of
// kDataFiles' first file in each.
std::vector<HistoryPlace> workplace_histories(const Defaults& defaults);

// Every DOS name under which the programs and tools may save a data file:
// the six files' names in each folder where data files are kept, the current
// directory (DEFAULT.INF's), the drive for data, and the drive and
// subdirectory for data (where CREWSET keeps FORCE.INF); each name once.
std::vector<std::string> saved_file_names(const Defaults& defaults);

// The DOS names whose folders hold the temporaries the family's writers make
// in a workplace (Files::stale_temporaries): each name of saved_file_names,
// and "PRINTOUT\\", the folder of the PDF printouts.
std::vector<std::string> temporaries_folders(const Defaults& defaults);

}  // namespace crew
