#pragma once

#include <string>

#include "data/place.h"
#include "platform/result.h"

namespace crew {

// A rule of a data file that its bytes break, as a value: the error as the
// programs name it ("Input past end", "Subscript out of range", "Overflow",
// ...), the DOS name of the file as it was opened, and where in it (item 7,
// record 12, "job 5 on shift 3: more than 20 positions"). The programs stop
// with it; the tools list it.
struct DataFault {
  std::string error;
  std::string file;
  Place where;
  // The DOS name of the file whose content breaks the rule, when it is not
  // the file opened: EMPLOYEE.INF, whose widths lay out the records of
  // EMPLFILE.INF. Empty otherwise. The programs' stop names the file opened,
  // the tools and SCHEDULE the file to mend (file_at_fault()).
  std::string content_file = {};

  // "Input past end (JOBLIST.INF, item 7)", with the file opened.
  std::string message() const;
  // The file whose content is at fault: content_file, or else the file.
  const std::string& file_at_fault() const { return content_file.empty() ? file : content_file; }
  bool operator==(const DataFault&) const = default;
};

// What a pure reader gives: its table, or the first rule the bytes break.
template <typename T>
using DataResult = Result<T, DataFault>;

// The loaders of the two programs read a few things differently; this picks
// which way.
enum class LoaderForm {
  kCrewset,   // the scheduler's loaders
  kCrewlist,  // the print module's loaders
};

}  // namespace crew
