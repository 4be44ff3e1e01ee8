#include "schedule/save_check.h"

#include <algorithm>
#include <cctype>

#include "checks/check.h"
#include "workplace/workplace.h"
#include "workplace/workplace_reader.h"

namespace crew {

namespace {

struct Checked {
  workplace::Problems stops;
  workplace::Problems all;
};

Checked check_with(Files& files, const std::string* dos_name, const std::string* bytes) {
  workplace::WorkplaceReader reader(files);
  if (dos_name) reader.substitute(*dos_name, *bytes);
  const workplace::Workplace w = workplace::load_workplace(reader);
  return Checked{w.faults, checks::check_workplace(w, files)};
}

workplace::Problems added(const workplace::Problems& before, const workplace::Problems& after) {
  workplace::Problems out;
  for (const workplace::Problem& p : after) {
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
    if (n > 1000000) return 0;
  }
  return n;
}

}  // namespace

workplace::Problems new_stops(Files& files, const std::string& dos_name, const std::string& bytes) {
  return added(check_with(files, nullptr, nullptr).stops,
               check_with(files, &dos_name, &bytes).stops);
}

workplace::Problems new_problems(Files& files, const std::string& dos_name,
                                 const std::string& bytes,
                                 const std::function<bool(const workplace::Problem&)>& ours) {
  workplace::Problems out;
  for (const workplace::Problem& p :
       added(check_with(files, nullptr, nullptr).all, check_with(files, &dos_name, &bytes).all)) {
    if (!ours || ours(p)) out.push_back(p);
  }
  return out;
}

int place_number(const workplace::Problem& p, std::string_view what) {
  return number_after(p.where, std::string(what) + " ");
}

int field_number(const workplace::Problem& p) {
  const std::size_t at = p.where.find(", field ");
  if (at == std::string::npos) return 0;
  return number_after(std::string_view(p.where).substr(at), ", field ");
}

}  // namespace crew
