/*
 * Joins the load faults and the three groups of checks into one problem list, and holds the
 * whole-number test that the settings and employee checks share.
 */
#include "checks/check.h"

namespace crew::checks {

Problems check_workplace(const Workplace& w, Files& files) {
  Problems out = w.faults;
  check_settings(w, files, out);
  check_crews(w, out);
  check_employees(w, out);
  return out;
}

bool is_plain_whole(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // One sign at most comes off, so "-7" passes while "--7" and "- 7" fail.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

}  // namespace crew::checks
