#include "schedule/save_check.h"

#include <algorithm>

#include "checks/check.h"
#include "reading/workplace.h"
#include "reading/workplace_reader.h"

namespace crew {

namespace {

struct Checked {
  reading::Problems stops;
  reading::Problems all;
};

Checked check_with(Files& files, const std::string* dos_name, const std::string* bytes) {
  reading::WorkplaceReader reader(files);
  if (dos_name) reader.substitute(*dos_name, *bytes);
  const reading::Workplace w = reading::load_workplace(reader);
  return Checked{w.faults, checks::check_workplace(w, files)};
}

reading::Problems added(const reading::Problems& before, const reading::Problems& after) {
  reading::Problems out;
  for (const reading::Problem& p : after) {
    if (std::find(before.begin(), before.end(), p) == before.end()) out.push_back(p);
  }
  return out;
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
    if (!ours || ours(p)) out.push_back(p);
  }
  return out;
}

int place_number(const reading::Problem& p, Place::Unit unit) {
  return p.where.unit == unit ? static_cast<int>(p.where.number) : 0;
}

int field_number(const reading::Problem& p) {
  return p.where.unit == Place::Unit::kRecord ? p.where.field : 0;
}

}  // namespace crew
