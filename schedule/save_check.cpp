/*
 * Tells which problems a replacement file would bring before it is written. The workplace is
 * loaded and checked twice, once as it is and once with the new bytes substituted, and only what
 * the second has beyond the first is returned. Two helpers read numbers out of a problem's place.
 */
#include "schedule/save_check.h"

#include <algorithm>
#include <cctype>

#include "checks/check.h"
#include "reading/workplace.h"
#include "reading/workplace_reader.h"

namespace crew {

namespace {

struct Checked {
  reading::Problems stops;
  reading::Problems all;
};

// Both pointers are null or both are set: bytes is read whenever dos_name is given.
Checked check_with(Files& files, const std::string* dos_name, const std::string* bytes) {
  reading::WorkplaceReader reader(files);
  if (dos_name) reader.substitute(*dos_name, *bytes);
  const reading::Workplace w = reading::load_workplace(reader);
  return Checked{w.faults, checks::check_workplace(w, files)};
}

reading::Problems added(const reading::Problems& before, const reading::Problems& after) {
  reading::Problems out;
  for (const reading::Problem& p : after) {
    // Problems are compared whole, so an old finding that moves to another record number counts as
    // new.
    if (std::find(before.begin(), before.end(), p) == before.end()) out.push_back(p);
  }
  return out;
}

int number_after(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return 0;
  int n = 0;
  for (std::size_t i = prefix.size();
       i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    n = n * 10 + (text[i] - '0');
    // Giving up past a million keeps n * 10 from overflowing an int.
    if (n > 1000000) return 0;
  }
  return n;
}

}  // namespace

reading::Problems new_stops(Files& files, const std::string& dos_name, const std::string& bytes) {
  return added(check_with(files, nullptr, nullptr).stops,
               check_with(files, &dos_name, &bytes).stops);
}

reading::Problems new_problems(Files& files, const std::string& dos_name, const std::string& bytes,
                               const std::function<bool(const reading::Problem&)>& ours) {
  reading::Problems out;
  for (const reading::Problem& p :
       added(check_with(files, nullptr, nullptr).all, check_with(files, &dos_name, &bytes).all)) {
    // Without a filter every new problem is kept.
    if (!ours || ours(p)) out.push_back(p);
  }
  return out;
}

int place_number(const reading::Problem& p, std::string_view what) {
  return number_after(p.where, std::string(what) + " ");
}

int field_number(const reading::Problem& p) {
  const std::size_t at = p.where.find(", field ");
  if (at == std::string::npos) return 0;
  return number_after(std::string_view(p.where).substr(at), ", field ");
}

}  // namespace crew
