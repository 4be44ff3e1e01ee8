#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "workplace/problem.h"

namespace crew::sample {

using workplace::Problem;
using workplace::Problems;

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

// Writes the sample workplace into `dir`, making the folder when it does not
// exist: the five text files as they are and EMPLFILE.INF imported from
// employees.csv. Refuses, writing nothing, when `dir` already holds any of
// the six data files (in any letter case).
InitResult write_sample(const std::string& dir);

// Writes the sample workplace through `files`, into its current folder, as
// write_sample(dir) does: refuses, writing nothing, when any of the six data
// files exists there; each file is replaced safely, and the first one that
// cannot be written ends the writing with its problem.
InitResult write_sample(Files& files);

}  // namespace crew::sample
