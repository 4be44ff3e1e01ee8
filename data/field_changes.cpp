#include "data/field_changes.h"

#include <algorithm>

#include "data/default_file.h"
#include "data/employee_file.h"
#include "data/field_file.h"
#include "data/force_file.h"
#include "data/job_list_file.h"
#include "data/record_match.h"
#include "data/task_file.h"
#include "platform/utf8_text.h"

namespace crew {

namespace {

// A field's text as a person reads it: without the blanks that pad it.
std::string shown(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return cp437_to_utf8(text.substr(first, last - first + 1));
}

void compare(std::vector<FieldChange>& out, const std::string& key, const std::string& field,
             std::string old_value, std::string new_value) {
  if (old_value != new_value)
    out.push_back({key, field, std::move(old_value), std::move(new_value)});
}

std::string size_text(const std::optional<std::string>& bytes) {
  if (!bytes) return "no file";
  return std::to_string(bytes->size()) + " bytes";
}

// Each side's items, empty for no file; nullopt when a side cannot be read.
template <typename T, typename Read>
std::optional<std::pair<T, T>> both(const std::optional<std::string>& a,
                                    const std::optional<std::string>& b, Read read) {
  T old_side{};
  T new_side{};
  if (a) {
    auto r = read(*a);
    if (!r) return std::nullopt;
    old_side = std::move(*r);
  }
  if (b) {
    auto r = read(*b);
    if (!r) return std::nullopt;
    new_side = std::move(*r);
  }
  return std::pair<T, T>(std::move(old_side), std::move(new_side));
}

std::vector<FieldChange> defaults_changes(const Defaults& a, const Defaults& b) {
  std::vector<FieldChange> out;
  for (int n = 1; n <= Defaults::kItems; ++n) {
    compare(out, "item " + std::to_string(n), std::string(default_item_name(n)),
            cp437_to_utf8(a.item(n)), cp437_to_utf8(b.item(n)));
  }
  return out;
}

std::vector<FieldChange> job_changes(const std::vector<JobEntry>& a,
                                     const std::vector<JobEntry>& b) {
  std::vector<FieldChange> out;
  static const Job kNone{};
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const Job& x = i < a.size() ? a[i].job : kNone;
    const Job& y = i < b.size() ? b[i].job : kNone;
    const std::string key = "job " + std::to_string(i + 1);
    compare(out, key, "bracket", cp437_to_utf8(x.jobbracket), cp437_to_utf8(y.jobbracket));
    compare(out, key, "description", cp437_to_utf8(x.jobdescription),
            cp437_to_utf8(y.jobdescription));
    compare(out, key, "base wage", cp437_to_utf8(x.basewage), cp437_to_utf8(y.basewage));
  }
  return out;
}

std::vector<FieldChange> task_changes(const TaskTable& a, const TaskTable& b) {
  std::vector<FieldChange> out;
  for (int t = 1; t <= std::max(a.taskcount, b.taskcount); ++t) {
    const Task x = t <= a.taskcount ? a.task(t) : Task{};
    const Task y = t <= b.taskcount ? b.task(t) : Task{};
    const std::string key = "task " + std::to_string(t);
    compare(out, key, "name", cp437_to_utf8(x.taskname), cp437_to_utf8(y.taskname));
    compare(out, key, "staffing code", cp437_to_utf8(x.staffingcode),
            cp437_to_utf8(y.staffingcode));
  }
  return out;
}

std::vector<FieldChange> field_definition_changes(const FieldTable& a, const FieldTable& b) {
  std::vector<FieldChange> out;
  for (int n = 1; n <= std::max(a.fieldcount, b.fieldcount); ++n) {
    const Field x = n <= a.fieldcount ? a.field(n) : Field{};
    const Field y = n <= b.fieldcount ? b.field(n) : Field{};
    const std::string key = "field " + std::to_string(n);
    compare(out, key, "name", cp437_to_utf8(x.name), cp437_to_utf8(y.name));
    compare(out, key, "width", n <= a.fieldcount ? std::to_string(x.width) : "",
            n <= b.fieldcount ? std::to_string(y.width) : "");
  }
  return out;
}

std::string tasks_text(std::string_view workforce) {
  std::string out;
  for (char ch : workforce) out += (out.empty() ? "" : " ") + std::to_string(task_number(ch));
  return out;
}

std::string choices_text(std::string_view field) {
  std::string out;
  for (char ch : field) {
    if (ch == ' ') continue;
    out += (out.empty() ? "" : " ") + std::to_string(job_choice_number(ch));
  }
  return out;
}

std::vector<FieldChange> employee_changes(const std::vector<std::string>& a,
                                          const std::vector<std::string>& b,
                                          const FieldTable& fields) {
  std::vector<FieldChange> out;
  auto layout = RecordLayout::of(fields, "EMPLFILE.INF");
  if (!layout) {
    compare(out, "EMPLFILE.INF", "records", std::to_string(a.size()) + " records",
            std::to_string(b.size()) + " records");
    return out;
  }
  for (const auto& [i, j] : match_records(a, b)) {
    if (i >= 0 && j >= 0 && a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)]) {
      continue;
    }
    const std::string* x = i >= 0 ? &a[static_cast<std::size_t>(i)] : nullptr;
    const std::string* y = j >= 0 ? &b[static_cast<std::size_t>(j)] : nullptr;
    const std::string& keyed = y ? *y : *x;
    const EmployeeRecord key_record = layout->fields_of(keyed);
    std::string key = employee_key(shown(key_record.seniority), shown(key_record.emplname));
    if (key.empty()) key = "record " + std::to_string((j >= 0 ? j : i) + 1);
    const EmployeeRecord old_record = x ? layout->fields_of(*x) : EmployeeRecord{};
    const EmployeeRecord new_record = y ? layout->fields_of(*y) : EmployeeRecord{};
    for (int k = 1; k <= 8; ++k) {
      const std::string field = employee_field_name(fields, k);
      const auto value = [k](const EmployeeRecord& r) {
        return k == 8 ? choices_text(r.field(k)) : shown(r.field(k));
      };
      compare(out, key, field, value(old_record), value(new_record));
    }
  }
  return out;
}

}  // namespace

std::string employee_key(std::string_view seniority, std::string_view name) {
  std::string key(seniority);
  if (!key.empty() && !name.empty()) key += ' ';
  return key + std::string(name);
}

std::string employee_field_name(const FieldTable& fields, int k) {
  std::string name = k <= fields.fieldcount ? cp437_to_utf8(fields.field(k).name) : "";
  return name.empty() ? "field " + std::to_string(k) : name;
}

std::vector<FieldChange> field_changes(DataFile file, const std::optional<std::string>& old_bytes,
                                       const std::optional<std::string>& new_bytes,
                                       const FieldTable& fields) {
  std::vector<FieldChange> whole = {
      {std::string(file_name(file)), "the file", size_text(old_bytes), size_text(new_bytes)}};
  const std::string name(file_name(file));
  switch (file) {
    case DataFile::kDefaults: {
      auto d = both<Defaults>(old_bytes, new_bytes,
                              [&](std::string_view b) { return read_default_file(b, name); });
      return d ? defaults_changes(d->first, d->second) : whole;
    }
    case DataFile::kJobList: {
      auto j = both<std::vector<JobEntry>>(old_bytes, new_bytes, [&](std::string_view b) {
        return read_job_entries(b, name, LoaderForm::kCrewset);
      });
      return j ? job_changes(j->first, j->second) : whole;
    }
    case DataFile::kTasks: {
      auto t = both<TaskTable>(old_bytes, new_bytes,
                               [&](std::string_view b) { return read_task_file(b, name); });
      return t ? task_changes(t->first, t->second) : whole;
    }
    case DataFile::kFields: {
      auto f = both<FieldTable>(old_bytes, new_bytes,
                                [&](std::string_view b) { return read_field_file(b, name); });
      return f ? field_definition_changes(f->first, f->second) : whole;
    }
    case DataFile::kEmployees:
      return employee_changes(records_of(old_bytes.value_or("")),
                              records_of(new_bytes.value_or("")), fields);
    case DataFile::kForce: {
      auto w = both<std::string>(old_bytes, new_bytes,
                                 [&](std::string_view b) { return read_force_file(b, name); });
      if (!w) return whole;
      std::vector<FieldChange> out;
      compare(out, "work force", "tasks", tasks_text(w->first), tasks_text(w->second));
      return out;
    }
  }
  return whole;
}

}  // namespace crew
