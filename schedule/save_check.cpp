/*
 * Finds what a change to one data file would break: the workplace is loaded and checked twice, as
 * it stands and with the new bytes in place of that file, and what only the second pass reports is
 * kept. The two searches share that pair of passes, one comparing the faults of loading, the other
 * the whole check.
 */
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

Checked check_with(reading::WorkplaceReader& reader, Files& files) {
  const reading::Workplace w = reading::load_workplace(reader);
  return Checked{w.faults, checks::check_workplace(w, files)};
}

// The workplace checked as it is and as it would be with `bytes` in place of
// the named file, each file read from the disk once for both.
std::pair<Checked, Checked> before_and_after(Files& files, const std::string& dos_name,
                                             const std::string& bytes) {
  reading::WorkplaceReader now(files);
  Checked before = check_with(now, files);
  reading::WorkplaceReader changed(now, dos_name, bytes);
  Checked after = check_with(changed, files);
  return {std::move(before), std::move(after)};
}

// Compares whole problems with ==, in the order of `after`: {A, B} before and {B, C} after give
// {C}. A second copy of an old problem is not reported.
reading::Problems added(const reading::Problems& before, const reading::Problems& after) {
  reading::Problems out;
  for (const reading::Problem& p : after) {
    if (std::find(before.begin(), before.end(), p) == before.end()) out.push_back(p);
  }
  return out;
}

}  // namespace

reading::Problems new_stops(Files& files, const std::string& dos_name, const std::string& bytes) {
  const auto [before, after] = before_and_after(files, dos_name, bytes);
  return added(before.stops, after.stops);
}

reading::Problems new_problems(Files& files, const std::string& dos_name, const std::string& bytes,
                               const std::function<bool(const reading::Problem&)>& ours) {
  const auto [before, after] = before_and_after(files, dos_name, bytes);
  reading::Problems out;
  for (const reading::Problem& p : added(before.all, after.all)) {
    // Calling an empty std::function throws, so it is tested first.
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
