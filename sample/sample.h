#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "reading/problem.h"

namespace crew::sample {

using reading::Problem;
using reading::Problems;

// One file of the sample workplace, as kept in the repository's folder
// sample/ and built into the data tool.
struct SampleFile {
  std::string_view name;
  std::string_view bytes;
};

// The sample's files: DEFAULT.INF, JOBLIST.INF, TASK.INF, EMPLOYEE.INF,
// FORCE.INF as they are, and employees.csv, the CSV form of EMPLFILE.INF.
std::span<const SampleFile> sample_files();

// How writing the sample ended.
struct InitResult {
  bool written = false;
  // When not written: the data files that are in the way, or what failed.
  Problems problems;
  // What became of what an init of the same folder that was cut short left
  // (finish_cut_inits), a line each.
  std::vector<std::string> notes;
};

// The files of a folder (a test passes files with faults injected).
using FilesOfFolder = std::function<std::unique_ptr<Files>(const std::string& folder)>;

// Writes the sample workplace into `dir`, making the folder when it does not
// exist: the five text files as they are and EMPLFILE.INF imported from
// employees.csv. All or nothing, whatever moment the tool is cut short at:
// the workplace is made in a staging folder beside `dir`
// (platform/posix/staging_folder.h) and then renamed into place when `dir`
// is not there, or is an empty folder of the user's own without access
// lists of its own (given its mode and group first); otherwise its files are
// moved into `dir` under the staging folder's journal, DEFAULT.INF last,
// under the workplace's lock. A failure at any step leaves `dir` as it was.
// First of all, what an init of `dir` cut short left is finished or removed
// (finish_cut_inits); when that finishes a workplace in `dir`, that is the
// workplace written. Refuses, writing nothing, when `dir` already holds any
// of the six data files (in any letter case). `files_of` gives the files of
// the folder the workplace is made in (by default the host's).
InitResult write_sample(const std::string& dir, const FilesOfFolder& files_of = nullptr);

// Finishes what inits of `dir` that were cut short left beside it (its
// stale staging folders, cut_staging_folders), under the lock of `dir` when
// it is there: one whose files were being moved in is finished (the files
// it still holds moved in, never over one there); one without its journal is
// removed. Returns a line for each, saying what became of it; a staging
// folder that cannot be finished is a problem. `finished` (when given) is set
// when a workplace was finished in `dir`.
std::vector<std::string> finish_cut_inits(const std::string& dir, const FilesOfFolder& files_of,
                                          Problems& problems, bool* finished = nullptr);

// What inits of `dir` that were cut short left beside it, as problems that
// name each staging folder and what the next init or `crewdata check --fix`
// does with it; nothing is changed.
Problems cut_inits(const std::string& dir);

// Writes the sample workplace through `files`, into its current folder (the
// same files as write_sample(dir)): refuses, writing nothing, when any of the
// six data files is there. Each file is replaced safely, one after the other;
// the first one that cannot be written ends the writing with its problem, the
// files written before it staying (Files cannot make a folder to stage them
// in).
InitResult write_sample(Files& files);

}  // namespace crew::sample
