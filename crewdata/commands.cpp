#include "crewdata/commands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "checks/check.h"
#include "data/file_names.h"
#include "platform/fatal_stop.h"
#include "platform/posix/output_file.h"
#include "platform/posix/posix_files.h"
#include "platform/version.h"
#include "reading/workplace.h"
#include "sample/sample.h"
#include "transfer/transfer.h"

namespace crew::crewdata {

using namespace crew::checks;
using namespace crew::sample;
using namespace crew::transfer;
using namespace crew::reading;

namespace {

constexpr std::string_view kUsage =
    "Usage: crewdata COMMAND ...\n"
    "\n"
    "Prepares and checks the data files of a workplace for CREWSET and CREWLIST.\n"
    "\n"
    "  crewdata init DIR                  write the sample workplace into DIR (made if\n"
    "                                     needed), all of it or nothing; refuses if DIR\n"
    "                                     holds data files; finishes an init of DIR\n"
    "                                     that was cut short\n"
    "  crewdata check [DIR]               check the six data files of DIR (default: the\n"
    "                                     current folder) and list every problem, and\n"
    "                                     what programs cut short left there\n"
    "  crewdata check --fix [DIR]         first remove what programs cut short left in\n"
    "                                     DIR (temporaries; a crewdata init cut short is\n"
    "                                     finished), then check\n"
    "  crewdata export FILE [--to OUT]    write data file FILE, or a backup FILE.BAK\n"
    "                                     that a save kept, as CSV to OUT (default:\n"
    "                                     standard output)\n"
    "  crewdata import FILE [--from IN]   replace data file FILE with the CSV in IN\n"
    "                                     (default: standard input), after checking it;\n"
    "                                     the old file is kept as FILE.BAK\n"
    "  crewdata --help                    show this text\n"
    "  crewdata --version                 show the version\n"
    "\n"
    "FILE is DEFAULT.INF, JOBLIST.INF, TASK.INF, EMPLOYEE.INF, EMPLFILE.INF or\n"
    "FORCE.INF, in any letter case, in the current folder or with a folder in front\n"
    "(workplace/EMPLFILE.INF). The data drive of DEFAULT.INF is honoured, and drive\n"
    "letters map to folders through CREW_DRIVE_<LETTER>, as in the programs.\n"
    "\n"
    "CSV files are UTF-8 with a header row. EMPLFILE.INF's columns are the field names\n"
    "of EMPLOYEE.INF; job choices are job numbers separated by blanks.\n"
    "\n"
    "Exit status: 0 done (check: no problem), 1 problems found (nothing written),\n"
    "2 wrong use or a file that cannot be read or written.\n";

// How many problems of one file the check lists before it counts the rest.
constexpr std::size_t kShownPerFile = 30;

int usage_error(std::ostream& err, const std::string& message) {
  err << "crewdata: " << message << "\n"
      << "Try 'crewdata --help'.\n";
  return kExitCannotRead;
}

void list(std::ostream& os, const Problems& problems, std::string_view prefix = "") {
  for (const Problem& p : problems) os << prefix << p.text() << "\n";
}

bool is_directory(const std::string& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec);
}

std::string absolute(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec);
  return ec ? dir : p.lexically_normal().string();
}

// The files of the workplace folder `dir`, as `files_of` gives them.
std::unique_ptr<Files> files_in(const std::string& dir, const FilesOfFolder& files_of) {
  if (files_of) return files_of(dir);
  return std::make_unique<PosixFiles>(dir, process_environment());
}

// A FILE argument taken apart into the workplace folder and the data file.
struct FileArgument {
  std::string dir;
  DataFile file;
  bool backup = false;  // the file's backup (FILE.BAK) is named
};

// A data file named on the command line, or with `backups` its backup.
std::optional<FileArgument> file_argument(const std::string& arg, bool backups = false) {
  const std::filesystem::path p(arg);
  std::optional<DataFile> f = data_file_named(p.filename().string());
  bool backup = false;
  if (!f && backups) {
    f = data_file_of_backup(p.filename().string());
    backup = f.has_value();
  }
  if (!f) return std::nullopt;
  std::string dir = p.parent_path().string();
  return FileArgument{dir.empty() ? "." : dir, *f, backup};
}

// The value after an option such as --to; false when it is missing.
bool option_value(const std::vector<std::string>& args, std::size_t& i, std::string& value) {
  if (i + 1 >= args.size()) return false;
  value = args[++i];
  return true;
}

int do_init(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const FilesOfFolder& files_of) {
  if (args.size() != 2) return usage_error(err, "init takes one folder: crewdata init DIR");
  const std::string& dir = args[1];
  InitResult r = write_sample(dir, files_of);
  if (!r.written) {
    for (const std::string& note : r.notes) out << note << "\n";
    list(err, r.problems, "crewdata: ");
    err << "crewdata: nothing was written into " << dir << "\n";
    return is_directory(dir) ? kExitProblems : kExitCannotRead;
  }
  for (const std::string& note : r.notes) out << note << "\n";
  out << "The sample workplace is in " << absolute(dir) << ".\n";
  return kExitOk;
}

// What programs cut short left in the workplace `dir`, removed: the stale
// temporaries of its folders, and what an init of it cut short left beside
// it (finished or removed). Says what it did; the problems of what could not
// be done go to `problems`.
void fix_leftovers(const std::string& dir, Files& files, const FilesOfFolder& files_of,
                   std::ostream& out, Problems& problems) {
  for (const std::string& note : finish_cut_inits(dir, files_of, problems)) out << note << "\n";
  WorkplaceReader reader(files);
  const Workplace w = load_workplace(reader);
  for (const std::string& folder : temporaries_folders(w.defaults)) {
    for (const std::string& path : files.remove_stale_temporaries(folder)) {
      out << "Removed " << path << ", left by a program that was cut short.\n";
    }
  }
}

int do_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const FilesOfFolder& files_of) {
  bool fix = false;
  std::optional<std::string> folder;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--fix") {
      fix = true;
    } else if (!folder && !args[i].starts_with("--")) {
      folder = args[i];
    } else if (folder && !args[i].starts_with("--")) {
      return usage_error(err, "check takes at most one folder");
    } else {
      return usage_error(err, "unexpected \"" + args[i] + "\"");
    }
  }
  const std::string dir = folder.value_or(".");
  if (!is_directory(dir)) {
    err << "crewdata: " << dir << " is not a folder that can be read\n";
    return kExitCannotRead;
  }
  const std::unique_ptr<Files> files = files_in(absolute(dir), files_of);
  Problems unfixed;
  if (fix) fix_leftovers(dir, *files, files_of, out, unfixed);
  WorkplaceReader reader(*files);
  const Workplace w = load_workplace(reader);
  Problems problems = check_workplace(w, *files);
  for (Problem& p : cut_inits(dir)) problems.push_back(std::move(p));
  for (Problem& p : unfixed) problems.push_back(std::move(p));
  for (const std::string& line : bounded_lines(problems, kShownPerFile)) out << line << "\n";
  if (w.unreadable) {
    err << "crewdata: some files of " << absolute(dir) << " cannot be read\n";
    return kExitCannotRead;
  }
  if (problems.empty()) {
    out << "No problems in " << absolute(dir) << ".\n";
    return kExitOk;
  }
  out << thousands(static_cast<std::int64_t>(problems.size()))
      << (problems.size() == 1 ? " problem" : " problems") << " in " << absolute(dir) << ".\n";
  return kExitProblems;
}

int do_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const FilesOfFolder& files_of) {
  if (args.size() < 2) return usage_error(err, "export needs a data file: crewdata export FILE");
  std::optional<FileArgument> target = file_argument(args[1], true);
  if (!target) {
    return usage_error(err,
                       "\"" + args[1] + "\" is not one of the six data files or their backups");
  }
  std::optional<std::string> to;
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::string value;
    if (args[i] == "--to" && option_value(args, i, value)) {
      to = value;
    } else {
      return usage_error(err, "unexpected \"" + args[i] + "\"");
    }
  }
  if (!is_directory(target->dir)) {
    err << "crewdata: " << target->dir << " is not a folder that can be read\n";
    return kExitCannotRead;
  }
  const std::unique_ptr<Files> files = files_in(absolute(target->dir), files_of);
  ExportResult r =
      target->backup ? export_backup_csv(*files, target->file) : export_csv(*files, target->file);
  if (r.outcome != Outcome::kDone) {
    list(err, r.problems, "crewdata: ");
    err << "crewdata: "
        << (target->backup ? backup_name(file_name(target->file))
                           : std::string(file_name(target->file)))
        << " was not exported\n";
    return r.outcome == Outcome::kRefused ? kExitProblems : kExitCannotRead;
  }
  if (!to) {
    out << r.csv;
    return kExitOk;
  }
  // The old CSV file stays whole until the new one is complete.
  if (const std::string problem = write_output_file(*to, r.csv); !problem.empty()) {
    err << "crewdata: cannot write " << problem << "\n";
    return kExitCannotRead;
  }
  return kExitOk;
}

int do_import(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const FilesOfFolder& files_of) {
  if (args.size() < 2) return usage_error(err, "import needs a data file: crewdata import FILE");
  std::optional<FileArgument> target = file_argument(args[1]);
  if (!target) return usage_error(err, "\"" + args[1] + "\" is not one of the six data files");
  std::optional<std::string> from;
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::string value;
    if (args[i] == "--from" && option_value(args, i, value)) {
      from = value;
    } else {
      return usage_error(err, "unexpected \"" + args[i] + "\"");
    }
  }
  std::string csv;
  std::string csv_name = "standard input";
  if (from) {
    std::ifstream is(*from, std::ios::binary);
    if (!is) {
      err << "crewdata: cannot read " << *from << "\n";
      return kExitCannotRead;
    }
    csv.assign(std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>());
    csv_name = std::filesystem::path(*from).filename().string();
  } else {
    csv.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!is_directory(target->dir)) {
    err << "crewdata: " << target->dir << " is not a folder that can be read\n";
    return kExitCannotRead;
  }
  const std::unique_ptr<Files> files = files_in(absolute(target->dir), files_of);
  ImportResult r = import_csv(*files, target->file, csv, csv_name);
  if (r.outcome != Outcome::kDone) {
    list(err, r.problems, "crewdata: ");
    if (r.written.empty()) {
      err << "crewdata: " << file_name(target->file) << " was left as it was\n";
    }
    return r.outcome == Outcome::kRefused ? kExitProblems : kExitCannotRead;
  }
  // Both named before either is told, so that a stop leaves no half line.
  const std::string backup = r.backup.empty() ? "" : files->host_path(r.backup);
  const std::string written = files->host_path(r.written);
  if (!backup.empty()) out << "Kept the old file as " << backup << ".\n";
  out << "Wrote " << written << ".\n";
  if (!r.remaining.empty()) {
    out << "Problems the data had before and still have (run 'crewdata check'):\n";
    list(out, r.remaining, "  ");
  }
  return kExitOk;
}

int run_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, const FilesOfFolder& files_of) {
  if (args.empty()) return usage_error(err, "a command is missing");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return kExitOk;
  }
  if (command == "--version") {
    out << version_text("crewdata");
    return kExitOk;
  }
  if (command == "init") return do_init(args, out, err, files_of);
  if (command == "check") return do_check(args, out, err, files_of);
  if (command == "export") return do_export(args, out, err, files_of);
  if (command == "import") return do_import(args, in, out, err, files_of);
  return usage_error(err, "unknown command \"" + command + "\"");
}

}  // namespace

int run_crewdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err, const FilesOfFolder& files_of) {
  try {
    return run_command(args, in, out, err, files_of);
  } catch (const FatalStop& stop) {
    // The one place where crewdata shows a standard error stop: a fault that
    // a command meets where it has no problem of its own to tell.
    err << "crewdata: " << stop.message() << "\n";
    return kExitCannotRead;
  }
}

}  // namespace crew::crewdata
