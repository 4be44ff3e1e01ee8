/*
 * Splits DOS path names into a drive letter and components, and matches components to directory
 * entries regardless of case. Parsing keeps ".." as a component, so climbs_out() can judge it
 * afterwards.
 */
#include "platform/dos_name.h"

#include <cctype>

namespace crew {

DosName parse_dos_name(std::string_view name) {
  DosName result;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    result.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name.remove_prefix(2);
  }
  std::string part;
  // Drops the empty parts that leading, doubled or trailing separators leave, so "c:\a\\.\b" gives
  // drive C with "a" and "b".
  auto flush = [&] {
    if (!part.empty() && part != ".") result.components.push_back(part);
    part.clear();
  };
  for (char ch : name) {
    if (ch == '\\' || ch == '/') {
      flush();
    } else {
      part.push_back(ch);
    }
  }
  flush();
  return result;
}

bool climbs_out(const DosName& name) {
  int depth = 0;
  for (const std::string& c : name.components) {
    depth += c == ".." ? -1 : 1;
    // Tested at every step, not at the end: "..\a" finishes at depth 0 but has been at -1.
    if (depth < 0) return true;
  }
  return false;
}

std::string drive_variable(char drive) {
  return std::string("CREW_DRIVE_") +
         static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> match_entry(const std::vector<std::string>& entries,
                                       std::string_view component) {
  // An exact match wins over an earlier entry that differs in case; failing that, the first such
  // entry is taken.
  for (const auto& e : entries) {
    if (e == component) return e;
  }
  for (const auto& e : entries) {
    if (same_name_ignoring_case(e, component)) return e;
  }
  return std::nullopt;
}

}  // namespace crew
