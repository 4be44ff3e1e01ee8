#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "data/defaults.h"
#include "data/file_names.h"
#include "platform/files.h"
#include "sample/sample.h"

namespace crew::crewdata {

using sample::FilesOfFolder;

// What every command of the data tool works with.
struct Tool {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const FilesOfFolder& files_of;

  // "crewdata: MESSAGE" and the hint to --help on standard error; the exit
  // status of wrong use.
  int usage_error(const std::string& message) const;
  // The files of the workplace folder `dir` (a host path), as `files_of`
  // gives them (by default the host's, with the drives of the environment).
  std::unique_ptr<Files> files_in(const std::string& dir) const;
};

bool is_directory(const std::string& dir);
// `dir` as an absolute host path, without "." and ".." parts.
std::string absolute(const std::string& dir);

// A FILE argument taken apart into the workplace folder and the data file:
// "workplace/EMPLFILE.INF", "force.inf"; with `backups`, a backup that a save
// kept ("workplace/EMPLFILE.BAK") too.
struct FileArgument {
  std::string dir;
  DataFile file;
  bool backup = false;  // the file's backup (FILE.BAK) is named
};
std::optional<FileArgument> file_argument(const std::string& arg, bool backups = false);

// A workplace named by a folder ("workplace") or by one of its data files
// ("workplace/EMPLFILE.INF"), the data file then with it.
struct Where {
  std::string dir;
  std::optional<DataFile> file;
};
std::optional<Where> where_of(const std::string& arg);

// DEFAULT.INF of the workplace's folder as the programs read it (its items
// up to a fault), which say where the other data files are; empty when there
// is none or it cannot be read.
Defaults workplace_defaults(Files& files);

}  // namespace crew::crewdata
