/*
 * Gathers the problems of a loaded workplace into one list and shapes text for showing them.
 * check_workplace starts from a copy of the workplace's own faults, and the settings, crew and
 * employee checks append to it in that order. bounded_lines keeps the order it is given and puts
 * its counting lines last.
 */
#include "checks/check.h"

#include <algorithm>
#include <utility>

namespace crew::checks {

Problems check_workplace(const Workplace& w, Files& files) {
  Problems out = w.faults;
  check_settings(w, files, out);
  check_crews(w, out);
  check_employees(w, out);
  return out;
}

std::string thousands(std::int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Works from the right, so an insertion leaves the places still to come unmoved: 3145700 gets a
  // comma at 4, then at 1.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return n < 0 ? "-" + digits : digits;
}

std::vector<std::string> bounded_lines(const Problems& problems, std::size_t per_file) {
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::size_t>> seen;  // per file, in the order first met
  for (const Problem& p : problems) {
    auto it =
        std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == p.file; });
    if (it == seen.end()) it = seen.insert(seen.end(), {p.file, 0});
    // Counts past the cap too, since the closing line needs the full number.
    if (++it->second <= per_file) lines.push_back(p.text());
  }
  for (const auto& [file, count] : seen) {
    if (count > per_file) {
      lines.push_back(file + ": and " + thousands(static_cast<std::int64_t>(count - per_file)) +
                      " more");
    }
  }
  return lines;
}

bool is_plain_whole(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

}  // namespace crew::checks
