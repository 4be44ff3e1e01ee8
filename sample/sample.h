#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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
};

// The files of a folder (a test passes files with faults injected).
using FilesOfFolder = std::function<std::unique_ptr<Files>(const std::string& folder)>;

// Writes the sample workplace into `dir`, making the folder when it does not
// exist: the five text files as they are and EMPLFILE.INF imported from
// employees.csv. All or nothing: the workplace is made in a new folder beside
// `dir` and then renamed into place (or its files moved into a `dir` that is
// there already), so that a failure at any step leaves `dir` as it was.
// Refuses, writing nothing, when `dir` already holds any of the six data
// files (in any letter case). `files_of` gives the files of the folder the
// workplace is made in (by default the host's).
InitResult write_sample(const std::string& dir, const FilesOfFolder& files_of = nullptr);

// Writes the sample workplace through `files`, into its current folder (the
// same files as write_sample(dir)): refuses, writing nothing, when any of the
// six data files is there. Each file is replaced safely, one after the other;
// the first one that cannot be written ends the writing with its problem, the
// files written before it staying (Files cannot make a folder to stage them
// in).
InitResult write_sample(Files& files);

}  // namespace crew::sample
