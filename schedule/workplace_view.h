#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/kept_file.h"
#include "reading/program_load.h"
#include "reading/workplace.h"
#include "reading/workplace_reader.h"

namespace crew {

// The workplace in the current folder as SCHEDULE shows it: as CREWSET's and
// CREWLIST's start-ups load it (every stop they would meet), and the findings
// of the check, the same as `crewdata check` lists. Loading never stops the
// program and never writes.
struct WorkplaceView {
  reading::ProgramLoad crewset;
  reading::ProgramLoad crewlist;
  reading::Workplace both;
  reading::Problems findings;
  // None of the six data files is there (under the names the programs use).
  bool no_data_files = false;
  // The PDF files of the folder of printouts beside the data files, newest
  // first (their names begin with the date and time of the print job).
  std::vector<std::string> printouts;
  // Every file the loads read, with its bytes.
  reading::FileReads reads;

  // The stops that concern `file` (by its name, whatever drive or folder
  // stands in front), in the order the check lists them.
  reading::Problems stops_of(DataFile file) const;
  // The findings that concern `file`.
  reading::Problems findings_of(DataFile file) const;
  // True when the view was loaded from `kept` as it is (the same bytes, or
  // no file), so that what it holds of the file is what `kept` holds.
  bool read_as(const KeptFile& kept) const;
};

WorkplaceView load_view(Files& files);

// True when any of the six data files is in the current folder of `files`.
bool has_data_files(Files& files);

}  // namespace crew
