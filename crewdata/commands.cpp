/*
 * Runs the data tool's commands. run_command takes the first argument as the command, finds it in
 * kCommands, has parse_command read the rest by that entry's syntax, and calls the entry's
 * function with the result and the Tool, which carries the streams and the way to a folder's
 * files. init, check, export and import are done here; history, verify, undo and restore are only
 * entered in the table. The function's exit status becomes the tool's, and run_crewdata turns a
 * FatalStop on the way into a message and a status.
 */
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
#include "checks/check_history.h"
#include "crewdata/change_lines.h"
#include "crewdata/command_line.h"
#include "crewdata/history_commands.h"
#include "crewdata/tool.h"
#include "data/file_names.h"
#include "platform/fatal_stop.h"
#include "platform/posix/output_file.h"
#include "platform/version.h"
#include "reading/workplace.h"
#include "sample/sample.h"
#include "save/history_record.h"
#include "save/save.h"
#include "transfer/import_base.h"
#include "transfer/transfer.h"

namespace crew::crewdata {

using namespace crew::checks;
using namespace crew::sample;
using namespace crew::transfer;
using namespace crew::reading;

namespace {

// How many problems of one file the check lists before it counts the rest.
constexpr std::size_t kShownPerFile = 30;

void list(std::ostream& os, const Problems& problems, std::string_view prefix = "") {
  for (const Problem& p : problems) os << prefix << p.text() << "\n";
}

// "2027-01-03 14:05:02" of an entry's time.
std::string when_of(const HistoryEntry& e) {
  if (e.time.size() < 19) return e.time;
  // Characters 0 to 9 are the date and 11 to 18 the time of day; the separator at 10 becomes a
  // blank, and what follows the seconds is dropped.
  return e.time.substr(0, 10) + " " + e.time.substr(11, 8);
}

// The notes are shown whether or not the sample was written. words[0] exists because the syntax of
// init asks for exactly one word.
int do_init(const CommandLine& line, const Tool& tool) {
  const std::string& dir = line.words[0];
  InitResult r = write_sample(dir, tool.files_of);
  for (const std::string& note : r.notes) tool.out << note << "\n";
  if (!r.written) {
    list(tool.err, r.problems, "crewdata: ");
    tool.err << "crewdata: nothing was written into " << dir << "\n";
    // The status is chosen after the attempt: 1 when DIR is a folder by now, as when it already
    // holds data files, 2 when there is none.
    return is_directory(dir) ? kExitProblems : kExitCannotRead;
  }
  tool.out << "The sample workplace is in " << absolute(dir) << ".\n";
  return kExitOk;
}

// Records in each history of the workplace the changes made to its files
// outside the family, under the workplace's lock; a line for each that could
// not be recorded.
void record_outside(Files& files, const Workplace& w, const Tool& tool) {
  for (const HistoryPlace& place : workplace_histories(w.defaults)) {
    // Held until the end of this turn of the loop, so that the recording below is done under it.
    auto lock = lock_workplace(files, place.beside);
    if (!lock) {
      tool.err << "crewdata: the changes made outside the family were not recorded in the "
               << "history (" << lock.fault().error << "): try again\n";
      // One history that cannot be locked does not keep the others from being recorded.
      continue;
    }
    auto made = record_outside_changes(files, place.beside);
    if (!made) {
      const FileFault& f = made.fault();
      tool.err
          << "crewdata: the changes made outside the family cannot be recorded in the history ("
          << fault_message(f.error, f.file, f.detail) << ")\n";
    } else if (*made > 0) {
      tool.out << "Recorded in the history: " << *made
               << (*made == 1 ? " data file was" : " data files were")
               << " changed outside the family ('crewdata history' tells how).\n";
    }
  }
}

// What programs cut short left in the workplace `dir`, removed: the stale
// temporaries of its folders, and what an init of it cut short left beside
// it (finished or removed). Says what it did; the problems of what could not
// be done go to `problems`.
void fix_leftovers(const std::string& dir, Files& files, const Tool& tool, Problems& problems) {
  // Comes before the loading, so that the defaults are read after any init has been finished; they
  // decide in which folders temporaries are looked for.
  for (const std::string& note : finish_cut_inits(dir, tool.files_of, problems)) {
    tool.out << note << "\n";
  }
  WorkplaceReader reader(files);
  const Workplace w = load_workplace(reader);
  for (const std::string& path : files.remove_stale_temporaries(temporaries_folders(w.defaults))) {
    tool.out << "Removed " << path << ", left by a program that was cut short.\n";
  }
}

// Goes from fixing, if asked, to checking, listing and recording, in that order. The status is 2
// when a file cannot be read, else 1 when there is a problem, else 0; a history that could not be
// recorded is told on err and leaves the status alone.
int do_check(const CommandLine& line, const Tool& tool) {
  const std::string dir = line.words.empty() ? "." : line.words[0];
  if (!is_directory(dir)) {
    tool.err << "crewdata: " << dir << " is not a folder that can be read\n";
    return kExitCannotRead;
  }
  const std::unique_ptr<Files> files = tool.files_in(absolute(dir));
  Problems unfixed;
  // Runs before the workplace is loaded, so that the check below sees the folder as the fix left
  // it and a leftover that was removed is no longer a problem.
  if (line.has("--fix")) fix_leftovers(dir, *files, tool, unfixed);
  WorkplaceReader reader(*files);
  const Workplace w = load_workplace(reader);
  Problems problems = check_workplace(w, *files);
  check_histories(w, *files, problems);
  for (Problem& p : cut_inits(dir)) problems.push_back(std::move(p));
  for (Problem& p : unfixed) problems.push_back(std::move(p));
  // Only the listing is shortened: `problems` keeps them all, and the total below counts the ones
  // not shown.
  for (const std::string& text : bounded_lines(problems, kShownPerFile)) tool.out << text << "\n";
  // Leaves before record_outside, so no entry is made from a workplace that was read only in part.
  if (w.unreadable) {
    tool.err << "crewdata: some files of " << absolute(dir) << " cannot be read\n";
    return kExitCannotRead;
  }
  record_outside(*files, w, tool);
  if (problems.empty()) {
    tool.out << "No problems in " << absolute(dir) << ".\n";
    return kExitOk;
  }
  tool.out << thousands(static_cast<std::int64_t>(problems.size()))
           << (problems.size() == 1 ? " problem" : " problems") << " in " << absolute(dir) << ".\n";
  return kExitProblems;
}

// Exports to standard output, or with --to into a file and then into the history as the base of a
// later import. The CSV is made in memory first, so a refused export leaves the OUT file
// untouched.
int do_export(const CommandLine& line, const Tool& tool) {
  // The true lets a backup's name through, and target->backup then tells which of the two was
  // named.
  std::optional<FileArgument> target = file_argument(line.words[0], true);
  if (!target) {
    return tool.usage_error("\"" + line.words[0] +
                            "\" is not one of the six data files or their backups");
  }
  const std::optional<std::string> to = line.value("--to");
  if (!is_directory(target->dir)) {
    tool.err << "crewdata: " << target->dir << " is not a folder that can be read\n";
    return kExitCannotRead;
  }
  const std::unique_ptr<Files> files = tool.files_in(absolute(target->dir));
  ExportResult r =
      target->backup ? export_backup_csv(*files, target->file) : export_csv(*files, target->file);
  if (r.outcome != Outcome::kDone) {
    list(tool.err, r.problems, "crewdata: ");
    tool.err << "crewdata: "
             << (target->backup ? backup_name(file_name(target->file))
                                : std::string(file_name(target->file)))
             << " was not exported\n";
    return r.outcome == Outcome::kRefused ? kExitProblems : kExitCannotRead;
  }
  // Only the CSV goes to standard output here, so that it can be piped onward. Nothing is
  // recorded, as there is no path by which an import could find the export again.
  if (!to) {
    tool.out << r.csv;
    return kExitOk;
  }
  // The old CSV file stays whole until the new one is complete.
  if (const std::string problem = write_output_file(*to, r.csv); !problem.empty()) {
    tool.err << "crewdata: cannot write " << problem << "\n";
    return kExitCannotRead;
  }
  // The base of a later import: without it, an import of the CSV can only
  // compare it with the file as it is then.
  if (!r.bytes || target->backup) return kExitOk;
  // Made absolute here and in do_import, so that both give the same path for the same CSV whatever
  // folder the tool is run from.
  const std::string csv_path = absolute(*to);
  auto recorded = record_export(*files, r.dos_name, target->file, *r.bytes, csv_path);
  if (!recorded) {
    const FileFault& f = recorded.fault();
    tool.err << "crewdata: the export could not be recorded in the workplace's history ("
             << fault_message(f.error, f.file, f.detail) << "), so an import of " << *to
             << " will take every difference from the file as it is then for a change\n";
    // The CSV itself is complete, so a failure to record it is a warning and not a failed export.
    return kExitOk;
  }
  tool.out << "Exported " << file_name(target->file) << " to " << csv_path << " (entry "
           << recorded->seq << " of the history, so that an import of it brings in only what is "
           << "changed in it).\n";
  return kExitOk;
}

// Says how the import compared the CSV with the file.
void tell_base(const ImportResult& r, const std::string& csv_name, DataFile file, bool replace,
               std::ostream& out) {
  const std::string name(file_name(file));
  // The order of the three cases matters: --replace is told even when a base was found, since the
  // base then has no part in the result.
  if (replace) {
    out << "With --replace, " << name << " becomes the file " << csv_name
        << " makes, whatever was changed since its export.\n";
  } else if (r.base) {
    out << csv_name << " was exported from " << name << " at entry " << r.base->seq << " ("
        << when_of(*r.base) << ", "
        << (r.base->author.name.empty() ? r.base->author.login : r.base->author.name)
        << "): what was changed in it since is laid onto " << name << " as it is now.\n";
  } else {
    // no_base holds the reason when an export is on record but cannot serve; when it is empty, the
    // reason is left out of the sentence.
    out << "No export to " << csv_name << " is on record"
        << (r.no_base.empty() ? "" : " that can be used (" + r.no_base + ")") << ", so " << csv_name
        << " is compared with " << name << " as it is now: whatever differs is taken from "
        << csv_name << ".\n";
  }
}

// Reads the whole CSV, hands it to import_csv with the options, and tells the outcome. The account
// of the comparison is gathered in `said` and goes to out; conflicts and problems go to err. A CSV
// or folder that cannot be read ends it before import_csv, with the data file untouched.
int do_import(const CommandLine& line, const Tool& tool) {
  std::optional<FileArgument> target = file_argument(line.words[0]);
  if (!target) {
    return tool.usage_error("\"" + line.words[0] + "\" is not one of the six data files");
  }
  const std::optional<std::string> from = line.value("--from");
  ImportRequest request;
  request.csv_name = "standard input";
  request.replace = line.has("--replace");
  request.dry_run = line.has("--dry-run");
  std::string csv;
  if (from) {
    std::ifstream is(*from, std::ios::binary);
    if (!is) {
      tool.err << "crewdata: cannot read " << *from << "\n";
      return kExitCannotRead;
    }
    csv.assign(std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>());
    request.csv_name = std::filesystem::path(*from).filename().string();
    request.csv_path = absolute(*from);
  } else {
    csv.assign(std::istreambuf_iterator<char>(tool.in), std::istreambuf_iterator<char>());
  }
  if (!is_directory(target->dir)) {
    tool.err << "crewdata: " << target->dir << " is not a folder that can be read\n";
    return kExitCannotRead;
  }
  const std::unique_ptr<Files> files = tool.files_in(absolute(target->dir));
  ImportResult r = import_csv(*files, target->file, csv, request);
  // Told at the end as a whole, so that a stop on the way leaves no half of it.
  std::ostringstream said;
  // Tells whether the import got as far as comparing the CSV with the file. A CSV refused before
  // that has no changes and no conflicts and is not unchanged, so nothing is said about a base.
  // The last case is a file written without a change to list, such as one where only the order of
  // the rows differs.
  const bool compared = !r.changes.empty() || !r.conflicts.empty() || r.unchanged ||
                        (r.outcome == Outcome::kDone && !r.written.empty());
  if (compared) {
    tell_base(r, request.csv_name, target->file, request.replace, said);
  }
  // With conflicts the changes are not listed, as none of them will be made; the conflicts are
  // told on err instead.
  if (compared && r.conflicts.empty()) {
    said << changes_listing(target->file, r.changes);
    if (r.reordered) {
      said << "The records are written in the order of the rows of " << request.csv_name << ".\n";
    }
  }
  if (r.outcome != Outcome::kDone) {
    // The comparison is shown for a refused import too, so that the user sees what the CSV would
    // have changed beside the reasons against it.
    tool.out << said.str();
    for (const MergeConflict& c : r.conflicts) {
      tool.err << "crewdata: changed two ways since the export: "
               << conflict_line(c, "at the export", "in " + request.csv_name, "now") << "\n";
    }
    list(tool.err, r.problems, "crewdata: ");
    // Only true while no file was written; a failure that comes after the writing must not claim
    // it.
    if (r.written.empty()) {
      tool.err << "crewdata: " << file_name(target->file) << " was left as it was"
               << (r.conflicts.empty() ? ""
                                       : " (--replace writes " + request.csv_name +
                                             " as it is, over the changes made since)")
               << "\n";
    }
    return r.outcome == Outcome::kRefused ? kExitProblems : kExitCannotRead;
  }
  if (r.unchanged) {
    said << "Nothing was written" << (request.dry_run ? " (--dry-run)" : "") << ".\n";
  } else {
    // host_path ends in a FatalStop when a name leads to no host path. The import is already on
    // the disk by then, and `said`, not yet sent, is lost with the stop.
    const std::string backup = r.backup.empty() ? "" : files->host_path(r.backup);
    const std::string written = files->host_path(r.written);
    if (!backup.empty()) said << "Kept the old file as " << backup << ".\n";
    said << "Wrote " << written << ".\n";
  }
  // Problems that the import did not bring in do not hold it back: they are listed, and the status
  // stays 0.
  if (!r.remaining.empty()) {
    said << "Problems the data had before and still have (run 'crewdata check'):\n";
    list(said, r.remaining, "  ");
  }
  tool.out << said.str();
  return kExitOk;
}

// A command: how --help tells it and its words are read, and what does it.
struct Command {
  // Given to parse_command before run is called, so run can rely on the number of words: with
  // least at 1, words[0] exists.
  CommandSyntax syntax;
  int (*run)(const CommandLine&, const Tool&);
};

// Searched by run_command and printed by usage in this order, so a command added here can be
// called and is in the help, with no second list to keep up. An option's fields are its name,
// value name, help and required. An empty value name marks an option that takes none; required is
// left out, and so false, for all but --as-of, without which parse_command refuses a restore.
const Command kCommands[] = {
    {{.name = "init",
      .words = "DIR",
      .least = 1,
      .most = 1,
      .wrong_count = "init takes one folder: crewdata init DIR",
      .help = "write the sample workplace into DIR (made if needed), all of it or\n"
              "nothing; refuses if DIR holds data files; finishes an init of DIR\n"
              "that was cut short",
      .options = {}},
     do_init},
    {{.name = "check",
      .words = "[DIR]",
      .least = 0,
      .most = 1,
      .wrong_count = "check takes at most one folder",
      .help = "check the six data files of DIR (default: the current folder) and list\n"
              "every problem, a damaged history too, and what programs cut short\n"
              "left there; record in the history the changes made to the files\n"
              "outside the family",
      .options = {{"--fix", "",
                   "first remove what programs cut short left in\n"
                   "DIR (temporaries; a crewdata init cut short is\n"
                   "finished)"}}},
     do_check},
    {{.name = "export",
      .words = "FILE",
      .least = 1,
      .most = 1,
      .wrong_count = "export needs a data file: crewdata export FILE",
      .help = "write data file FILE, or a backup FILE.BAK that a save kept, as CSV\n"
              "(default: to standard output)",
      .options = {{"--to", "OUT",
                   "to the file OUT, recording in the history the\n"
                   "file as it was exported: the base of an import\n"
                   "of OUT"}}},
     do_export},
    {{.name = "import",
      .words = "FILE",
      .least = 1,
      .most = 1,
      .wrong_count = "import needs a data file: crewdata import FILE",
      .help = "bring the changes made in a CSV file (default: from standard input)\n"
              "into data file FILE, after checking it: only what was changed in the\n"
              "CSV since its export, laid onto FILE as it is now (a field changed in\n"
              "both since is refused, nothing written); what it changes is listed,\n"
              "and the old file kept as FILE.BAK",
      .options = {{"--from", "IN", "from the CSV file IN"},
                  {"--replace", "",
                   "replace FILE by the file the CSV makes,\n"
                   "whatever was changed since the export"},
                  {"--dry-run", "", "list what it would change, and write nothing"}}},
     do_import},
    {{.name = "history",
      .words = "[WHERE]",
      .least = 0,
      .most = 1,
      .wrong_count = "history takes at most one folder or data file",
      .help = "list the workplace's changes, newest first: who made each, when, why,\n"
              "and each field's old and new value; of one data file when WHERE names\n"
              "one (workplace/EMPLFILE.INF)",
      .options = {{"--record", "KEY",
                   "only the changes of one record: a seniority or\n"
                   "the beginning of a name (\"12\", \"evans\"), \"job 4\",\n"
                   "\"task 7\", \"item 4\""},
                  {"--since", "DATE", "only from DATE on: 2027-01-03, 2027-01-03 14:05"},
                  {"--format", "FORM",
                   "text (the default), csv (one row a field\n"
                   "changed) or json (each entry whole, as the\n"
                   "history holds it); csv and json oldest first, as\n"
                   "the history holds them"}}},
     do_history},
    {{.name = "verify",
      .words = "[DIR]",
      .least = 0,
      .most = 1,
      .wrong_count = "verify takes at most one folder",
      .help = "check that the history holds: every entry chained to the one before\n"
              "it, and the bytes of every state it names kept whole; name the first\n"
              "entry that does not hold",
      .options = {{"--head", "HASH",
                   "also find the entry whose hash a printout shows\n"
                   "(a run sheet, a roster page), at least its first\n"
                   "12 digits: the history up to it is then what the\n"
                   "paper anchors"}}},
     do_verify},
    {{.name = "undo",
      .words = "ENTRY [WHERE]",
      .least = 1,
      .most = 2,
      .wrong_count = "undo takes an entry's number: crewdata undo ENTRY",
      .help = "put back the old values of the fields entry ENTRY changed, as a new\n"
              "entry; a field changed again since is refused by name, and nothing\n"
              "is written",
      .options = {}},
     do_undo},
    {{.name = "restore",
      .words = "[WHERE]",
      .least = 0,
      .most = 1,
      .wrong_count = "restore takes at most one folder or data file",
      .help = "show what bringing the data files (or the one WHERE names) back to\n"
              "their state at an earlier time would change, field by field",
      .options = {{"--as-of", "TIME",
                   "the state after entry TIME (a number), or at\n"
                   "TIME (2027-01-03 14:05): after the last entry\n"
                   "made by then",
                   true},
                  {"--yes", "", "and bring them back, each as a new entry"}}},
     do_restore},
};

// The commands' part comes from the table; the text around it is fixed, so a change to the file
// names, the drives or the exit statuses must be made here by hand.
std::string usage() {
  std::string out =
      "Usage: crewdata COMMAND ...\n"
      "\n"
      "Prepares and checks the data files of a workplace for CREWSET and CREWLIST,\n"
      "and reads and uses the history of their changes.\n"
      "\n";
  for (const Command& c : kCommands) out += command_help(c.syntax);
  out +=
      "  crewdata --help\n"
      "      show this text\n"
      "  crewdata --version\n"
      "      show the version\n"
      "\n"
      "FILE is DEFAULT.INF, JOBLIST.INF, TASK.INF, EMPLOYEE.INF, EMPLFILE.INF or\n"
      "FORCE.INF, in any letter case, in the current folder or with a folder in front\n"
      "(workplace/EMPLFILE.INF); WHERE is a workplace's folder or such a FILE\n"
      "(default: the current folder). The data drive of DEFAULT.INF is honoured, and\n"
      "drive letters map to folders through CREW_DRIVE_<LETTER>, as in the programs.\n"
      "\n"
      "CSV files are UTF-8 with a header row. EMPLFILE.INF's columns are the field names\n"
      "of EMPLOYEE.INF; job choices are job numbers separated by blanks.\n"
      "\n"
      "Exit status: 0 done (check: no problem; verify: the history holds), 1 problems\n"
      "found or a change refused (nothing written; history and verify: a damaged\n"
      "history), 2 wrong use or a file that cannot be read or written.\n";
  return out;
}

// The words for help and version are looked at before the table, and what stands after them is
// ignored: "--help x" shows the help.
int run_command(const std::vector<std::string>& args, const Tool& tool) {
  if (args.empty()) return tool.usage_error("a command is missing");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    tool.out << usage();
    return kExitOk;
  }
  if (command == "--version") {
    tool.out << version_text("crewdata");
    return kExitOk;
  }
  for (const Command& c : kCommands) {
    if (c.syntax.name != command) continue;
    const ParsedCommand parsed =
        parse_command(c.syntax, std::vector<std::string>(args.begin() + 1, args.end()));
    if (!parsed.line) return tool.usage_error(parsed.error);
    return c.run(*parsed.line, tool);
  }
  return tool.usage_error("unknown command \"" + command + "\"");
}

}  // namespace

int run_crewdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err, const FilesOfFolder& files_of) {
  const Tool tool{in, out, err, files_of};
  try {
    return run_command(args, tool);
  } catch (const FatalStop& stop) {
    // The one place where crewdata shows a standard error stop: a fault that
    // a command meets where it has no problem of its own to tell.
    err << "crewdata: " << stop.message() << "\n";
    // The status does not say how far the command got: an import may have written its file before
    // the stop.
    return kExitCannotRead;
  }
}

}  // namespace crew::crewdata
