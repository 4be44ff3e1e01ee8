/*
 * Builds a problem's message from its non-empty parts, as in "A.INF, row 5: bad".
 */
#include "workplace/problem.h"

namespace crew::workplace {

std::string Problem::text() const {
  std::string t = file;
  if (!where.empty()) t += (t.empty() ? "" : ", ") + where;
  if (!what.empty()) t += (t.empty() ? "" : ": ") + what;
  return t;
}

}  // namespace crew::workplace
