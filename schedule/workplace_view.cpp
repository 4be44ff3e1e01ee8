#include "schedule/workplace_view.h"

#include "checks/check.h"
#include "platform/dos_name.h"
#include "workplace/workplace_reader.h"

namespace crew {

using workplace::DataFile;
using workplace::Problem;
using workplace::Problems;

bool concerns(const Problem& p, DataFile file) {
  const DosName name = parse_dos_name(p.file);
  return !name.components.empty() &&
         same_name_ignoring_case(name.components.back(), workplace::file_name(file));
}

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

bool has_data_files(Files& files) {
  for (DataFile f : workplace::kDataFiles) {
    if (files.exists(workplace::file_name(f))) return true;
  }
  return false;
}

WorkplaceView load_view(Files& files) {
  WorkplaceView v;
  v.no_data_files = !has_data_files(files);
  {
    workplace::WorkplaceReader reader(files);
    v.crewset = workplace::load_as(LoaderForm::kCrewset, reader);
  }
  {
    workplace::WorkplaceReader reader(files);
    v.crewlist = workplace::load_as(LoaderForm::kCrewlist, reader);
  }
  workplace::WorkplaceReader reader(files);
  v.both = workplace::load_workplace(reader);
  v.findings = checks::check_workplace(v.both, files);
  return v;
}

}  // namespace crew
