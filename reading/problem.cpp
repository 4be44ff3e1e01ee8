/*
 * Words a problem as one line of text and matches problems to data files by the last component of
 * the path, whatever its letter case.
 */
#include "reading/problem.h"

#include "platform/dos_name.h"

namespace crew::reading {

std::string Problem::text() const {
  std::string t = file;
  if (!where.empty()) t += (t.empty() ? "" : ", ") + where.text();
  if (!what.empty()) t += (t.empty() ? "" : ": ") + what;
  return t;
}

bool concerns(const Problem& p, DataFile file) {
  const DosName name = parse_dos_name(p.file);
  return !name.components.empty() &&
         same_name_ignoring_case(name.components.back(), file_name(file));
}

}  // namespace crew::reading
