#pragma once

#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/place.h"

namespace crew::reading {

// One thing wrong with a data file or a CSV file, said so that the user can
// find it: the file, where in it (item 7, job 4, record 12 field 3
// "Seniority", row 5 column 2 "Seniority": a Place, whose numbers a screen
// can go to), and what is wrong and what the programs would do with it.
struct Problem {
  std::string file;
  Place where;
  std::string what;

  // "JOBLIST.INF, job 4: the base wage ..."; parts that are empty are left out.
  std::string text() const;
  bool operator==(const Problem&) const = default;
};

using Problems = std::vector<Problem>;

// True when a problem's file is `file`, whatever drive or folder stands in
// front of its name.
bool concerns(const Problem& p, DataFile file);

}  // namespace crew::reading
