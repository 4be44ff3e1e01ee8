#include "schedule/workplace_view.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "checks/check.h"
#include "platform/dos_name.h"
#include "platform/printer_sink.h"
#include "reading/workplace_reader.h"

namespace crew {

using reading::concerns;
using reading::Problem;
using reading::Problems;

Problems WorkplaceView::stops_of(DataFile file) const {
  Problems out;
  for (const Problem& p : both.faults) {
    if (concerns(p, file)) out.push_back(p);
  }
  return out;
}

Problems WorkplaceView::findings_of(DataFile file) const {
  Problems out;
  for (const Problem& p : findings) {
    if (concerns(p, file)) out.push_back(p);
  }
  return out;
}

bool WorkplaceView::read_as(const KeptFile& kept) const {
  for (const reading::FileRead& r : reads) {
    if (same_name_ignoring_case(r.dos_name, kept.dos_name)) return r.bytes == kept.bytes;
  }
  return false;
}

bool has_data_files(Files& files) {
  for (DataFile f : kDataFiles) {
    if (files.exists(file_name(f))) return true;
  }
  return false;
}

WorkplaceView load_view(Files& files) {
  WorkplaceView v;
  v.no_data_files = !has_data_files(files);
  // One reader for the two loads: each file is read from the disk once.
  reading::WorkplaceReader reader(files);
  // Where the programs stop, not the order of the employees; the records are
  // CREWSET's load's, the same bytes, not copied out twice.
  v.crewset = reading::load_as(LoaderForm::kCrewset, reader, false, {.employee_order = false});
  v.crewlist = reading::load_as(LoaderForm::kCrewlist, reader, false,
                                {.records = false, .employee_order = false});
  v.both = reading::workplace_of(v.crewset, v.crewlist);
  v.findings = checks::check_workplace(v.both, files);
  for (const std::string& name : files.folder_entries(kDefaultPrintoutFolder)) {
    std::string lower = name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower.ends_with(".pdf")) v.printouts.push_back(name);
  }
  std::sort(v.printouts.begin(), v.printouts.end(), std::greater<>());
  v.reads = reader.reads();
  return v;
}

}  // namespace crew
