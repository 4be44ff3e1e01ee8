#include "schedule/save_check.h"

#include <algorithm>

#include "workplace/workplace.h"
#include "workplace/workplace_reader.h"

namespace crew {

workplace::Problems new_stops(Files& files, const std::string& dos_name, const std::string& bytes) {
  workplace::WorkplaceReader before_reader(files);
  const workplace::Workplace before = workplace::load_workplace(before_reader);
  workplace::WorkplaceReader after_reader(files);
  after_reader.substitute(dos_name, bytes);
  const workplace::Workplace after = workplace::load_workplace(after_reader);
  workplace::Problems out;
  for (const workplace::Problem& p : after.faults) {
    if (std::find(before.faults.begin(), before.faults.end(), p) == before.faults.end()) {
      out.push_back(p);
    }
  }
  return out;
}

}  // namespace crew
