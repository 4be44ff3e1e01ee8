#include "transfer/import_merge.h"

#include <algorithm>
#include <vector>

#include "data/employee_file.h"
#include "data/record_match.h"

namespace crew::transfer {

namespace {

// Where field 8 of a record ends: the bytes after it are in no CSV column.
std::size_t fields_end(const RecordLayout& layout) {
  int end = 0;
  for (int k = 1; k <= 8; ++k) end = std::max(end, layout.offset(k) + layout.width(k));
  return static_cast<std::size_t>(end);
}

// The spreadsheet's records paired with the base's: for each base record in
// order, the spreadsheet's record of that employee (with the base record's
// bytes after field 8) or none; then the spreadsheet's records of new
// employees in the order of the rows.
struct Paired {
  std::vector<std::string> base;
  std::vector<std::optional<std::string>> kept;  // by base record
  std::vector<std::string> added;
};

Paired paired(const std::string& base, const std::string& made, const RecordLayout& layout,
              bool keep_rest = true) {
  Paired p;
  p.base = records_of(base);
  const std::vector<std::string> m = records_of(made);
  const std::vector<long> to_made = match_employees(p.base, m, layout);
  const std::size_t end = fields_end(layout);
  std::vector<bool> taken(m.size(), false);
  for (std::size_t i = 0; i < p.base.size(); ++i) {
    if (to_made[i] < 0) {
      p.kept.emplace_back();
      continue;
    }
    const std::string& r = m[static_cast<std::size_t>(to_made[i])];
    taken[static_cast<std::size_t>(to_made[i])] = true;
    p.kept.push_back(
        keep_rest ? r.substr(0, end) + p.base[i].substr(std::min(end, p.base[i].size())) : r);
  }
  for (std::size_t j = 0; j < m.size(); ++j) {
    if (!taken[j]) p.added.push_back(m[j]);
  }
  return p;
}

std::string file_of(const Paired& p) {
  std::vector<std::string> records;
  for (const auto& r : p.kept) {
    if (r) records.push_back(*r);
  }
  for (const std::string& r : p.added) records.push_back(r);
  return employee_file_bytes(records);
}

}  // namespace

std::string in_file_order(DataFile file, const std::string& made,
                          const std::optional<std::string>& order_of, const FieldTable& fields,
                          bool keep_rest) {
  if (file != DataFile::kEmployees || !order_of) return made;
  auto layout = RecordLayout::of(fields, "EMPLFILE.INF");
  if (!layout) return made;
  return file_of(paired(*order_of, made, *layout, keep_rest));
}

Merge merge_import(DataFile file, const std::optional<std::string>& base, const std::string& made,
                   const std::optional<std::string>& now, const FieldTable& fields) {
  auto layout = RecordLayout::of(fields, "EMPLFILE.INF");
  if (file != DataFile::kEmployees || !base || !layout) {
    return merge_changes(file, base, made, now, fields);
  }
  const Paired p = paired(*base, made, *layout);
  const bool any_taken_out =
      std::any_of(p.kept.begin(), p.kept.end(), [](const auto& r) { return !r; });
  if (!any_taken_out) return merge_changes(file, base, file_of(p), now, fields);
  // First the employees the spreadsheet took out: the base without them.
  std::vector<std::string> left;
  for (std::size_t i = 0; i < p.base.size(); ++i) {
    if (p.kept[i]) left.push_back(p.base[i]);
  }
  const std::string without = employee_file_bytes(left);
  Merge taken_out = merge_changes(file, base, without, now, fields);
  if (!taken_out.conflicts.empty() || !taken_out.bytes) return taken_out;
  // Then the records it changed, each at its employee's place, and those it
  // put in; `without` holds the base's values of the records left.
  return merge_changes(file, without, file_of(p), taken_out.bytes, fields);
}

}  // namespace crew::transfer
