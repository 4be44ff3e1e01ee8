#include "reading/problem.h"

namespace crew::reading {

std::string Problem::text() const {
  std::string t = file;
  if (!where.empty()) t += (t.empty() ? "" : ", ") + where.text();
  if (!what.empty()) t += (t.empty() ? "" : ": ") + what;
  return t;
}

}  // namespace crew::reading
