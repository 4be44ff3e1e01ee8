/*
 * Merges two changed versions of a data file against their common base. merge_changes first
 * settles the cases that need no parsing, where one side is unchanged, both agree or a version is
 * absent. Employee records are then paired by match_records and merged slice by slice; the other
 * kinds are read through a Form into entries, merged place by place and written back. Every value
 * is decided by one_of, and what it cannot decide becomes a conflict. With conflicts, bytes are
 * produced only when theirs is to be kept.
 */
#include "data/merge.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "data/default_file.h"
#include "data/employee_file.h"
#include "data/field_changes.h"
#include "data/field_file.h"
#include "data/force_file.h"
#include "data/job_list_file.h"
#include "data/record_match.h"
#include "data/task_file.h"
#include "platform/utf8_text.h"

namespace crew {

namespace {

// One record of a file as its fields' texts, and whether it is there.
struct Entry {
  bool present = false;
  std::vector<std::string> fields;
  bool operator==(const Entry&) const = default;
};

using Entries = std::vector<Entry>;

// Prepares a value for display: outer blanks go and the code page 437 bytes become UTF-8. A text
// of blanks alone gives an empty one.
std::string shown(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return cp437_to_utf8(text.substr(first, last - first + 1));
}

// A value of three sides made one: the side that changed, or a conflict.
struct Three {
  // References only, so the three texts must outlive the Three that names them.
  const std::string& base;
  const std::string& ours;
  const std::string& theirs;
};

// With base 4.50, ours 4.50 and theirs 4.75 the result is 4.75. With ours 5.00 instead, both sides
// changed differently and there is no result; had both written 4.75, that would stand.
std::optional<std::string> one_of(const Three& t) {
  if (t.ours == t.base) return t.theirs;
  if (t.theirs == t.base || t.ours == t.theirs) return t.ours;
  return std::nullopt;
}

// Lists of records by their places: each place's fields merged.
std::optional<Entries> merge_places(const Entries& base, const Entries& ours, const Entries& theirs,
                                    const std::string& unit,
                                    const std::vector<std::string>& field_names,
                                    const std::function<std::string(const std::string&)>& said,
                                    bool whole, std::vector<MergeConflict>& conflicts,
                                    bool keep_theirs) {
  const std::size_t n = std::max({base.size(), ours.size(), theirs.size()});
  const std::size_t width = field_names.size();
  // Stands in for a place past the end of a shorter list. It has a full set of empty fields, so
  // the field loop can index it like any other entry.
  const Entry none{false, std::vector<std::string>(width)};
  Entries out;
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& b = i < base.size() ? base[i] : none;
    const Entry& o = i < ours.size() ? ours[i] : none;
    const Entry& t = i < theirs.size() ? theirs[i] : none;
    const std::string key = whole ? unit : unit + " " + std::to_string(i + 1);
    Entry merged{false, std::vector<std::string>(width)};
    // Taken out on one side and changed on the other: a conflict of the
    // whole record.
    if (o.present != t.present && (b == o || b == t) == false) {
      // Reached when neither side equals the base and just one still has the record. If the
      // remaining side had left it unchanged, the removal would simply win below.
      conflicts.push_back({key, unit, b.present ? "there" : "not there",
                           o.present ? "changed" : "taken out",
                           t.present ? "changed" : "taken out"});
      // Pushed even when theirs has no such record, to keep later entries at their places.
      // Otherwise nothing is pushed and the list falls out of step, which is harmless only because
      // merge_changes does not write it then.
      if (keep_theirs) out.push_back(t);
      continue;
    }
    // The side whose presence differs from the base decides: if ours matches the base, theirs is
    // followed, else ours.
    merged.present = b.present == o.present ? t.present : o.present;
    for (std::size_t f = 0; f < width; ++f) {
      // When both sides add a record at the same place, the base fields are empty, so the fields
      // that differ between the two become conflicts.
      const Three three{b.fields[f], o.fields[f], t.fields[f]};
      if (auto v = one_of(three)) {
        merged.fields[f] = *v;
      } else {
        conflicts.push_back(
            {key, field_names[f], said(three.base), said(three.ours), said(three.theirs)});
        merged.fields[f] = three.theirs;
      }
    }
    out.push_back(std::move(merged));
  }
  while (!out.empty() && !out.back().present) out.pop_back();
  // Absent entries at the end are gone by now, so one found here has a present one after it.
  // Example: of three records ours takes out the third while theirs adds a fourth; place 3 is
  // empty and place 4 is filled.
  for (const Entry& e : out) {
    if (!e.present) return std::nullopt;  // a hole no file can hold
  }
  return out;
}

// A reader of one kind of file into places, and a writer of places to bytes.
struct Form {
  // `unit` and `fields` supply the words for conflicts. `read` gives no value for bytes that break
  // the file's rules, and `write` expects the fields in the order in which `read` lists them.
  std::string unit;
  std::vector<std::string> fields;
  std::function<std::optional<Entries>(const std::string&)> read;
  std::function<std::string(const Entries&)> write;
  // A value as field_changes says it.
  std::function<std::string(const std::string&)> said = [](const std::string& v) {
    return cp437_to_utf8(v);
  };
  bool whole = false;  // one record, the file, named by the unit alone
};

Form form_of(DataFile file) {
  // A string of its own, captured by value, because the lambdas live on in the Form after this
  // function returns.
  const std::string name(file_name(file));
  switch (file) {
    case DataFile::kDefaults: {
      return Form{"item",
                  {"value"},
                  [name](const std::string& b) -> std::optional<Entries> {
                    auto d = read_default_file(b, name);
                    if (!d) return std::nullopt;
                    Entries e;
                    for (int i = 1; i <= d->itemcount; ++i) e.push_back({true, {d->item(i)}});
                    return e;
                  },
                  [](const Entries& e) {
                    Defaults d;
                    d.itemcount = static_cast<std::int16_t>(e.size());
                    for (std::size_t i = 0; i < e.size(); ++i) {
                      d.set(static_cast<int>(i) + 1, e[i].fields[0]);
                    }
                    return default_file_bytes(d);
                  }};
    }
    case DataFile::kJobList:
      return Form{"job",
                  {"bracket", "description", "base wage"},
                  [name](const std::string& b) -> std::optional<Entries> {
                    // In this form a job is known by its place, so the number in the file plays no
                    // part in the merge.
                    auto jobs = read_job_entries(b, name, LoaderForm::kCrewset);
                    if (!jobs) return std::nullopt;
                    Entries e;
                    for (const JobEntry& j : *jobs) {
                      e.push_back({true, {j.job.jobbracket, j.job.jobdescription, j.job.basewage}});
                    }
                    return e;
                  },
                  [](const Entries& e) {
                    std::vector<JobEntry> jobs;
                    for (std::size_t i = 0; i < e.size(); ++i) {
                      // Numbers are given afresh from the places: the first entry is written as
                      // job 1, whatever number it was read with.
                      jobs.push_back({static_cast<double>(i + 1),
                                      Job{e[i].fields[0], e[i].fields[1], e[i].fields[2]}});
                    }
                    return job_list_bytes(jobs);
                  }};
    case DataFile::kTasks:
      return Form{"task",
                  {"name", "staffing code"},
                  [name](const std::string& b) -> std::optional<Entries> {
                    auto tasks = read_task_file(b, name);
                    if (!tasks) return std::nullopt;
                    Entries e;
                    for (int t = 1; t <= tasks->taskcount; ++t) {
                      e.push_back({true, {tasks->task(t).taskname, tasks->task(t).staffingcode}});
                    }
                    return e;
                  },
                  [](const Entries& e) {
                    TaskTable tasks;
                    tasks.taskcount = static_cast<std::int16_t>(e.size());
                    for (std::size_t i = 0; i < e.size(); ++i) {
                      tasks.set(static_cast<int>(i) + 1, Task{e[i].fields[0], e[i].fields[1]});
                    }
                    return task_file_bytes(tasks);
                  }};
    case DataFile::kFields:
      return Form{
          "field",
          {"name", "width"},
          [name](const std::string& b) -> std::optional<Entries> {
            auto fields = read_field_file(b, name);
            if (!fields) return std::nullopt;
            Entries e;
            for (int i = 1; i <= fields->fieldcount; ++i) {
              // The width travels as text so that it merges like any other field.
              e.push_back({true, {fields->field(i).name, std::to_string(fields->field(i).width)}});
            }
            return e;
          },
          [](const Entries& e) {
            FieldTable fields;
            fields.fieldcount = static_cast<std::int16_t>(e.size());
            for (std::size_t i = 0; i < e.size(); ++i) {
              // stoi can rely on a number here: merging picks a value from one of the sides, and
              // each was made by to_string when it was read.
              fields.set(
                  static_cast<int>(i) + 1,
                  Field{e[i].fields[0], static_cast<std::int16_t>(std::stoi(e[i].fields[1]))});
            }
            return field_file_bytes(fields);
          }};
    case DataFile::kForce:
      return Form{
          "work force",
          {"tasks"},
          [name](const std::string& b) -> std::optional<Entries> {
            auto w = read_force_file(b, name);
            if (!w) return std::nullopt;
            // The whole work force is one field, so two different edits conflict even when they
            // touch different tasks.
            return Entries{{true, {*w}}};
          },
          [](const Entries& e) { return force_file_bytes(e.empty() ? "" : e[0].fields[0]); },
          [](const std::string& v) { return task_numbers_text(v); },
          true};
    case DataFile::kEmployees:
      // merge_changes handles this kind before it asks for a form. The empty Form below has no
      // reader or writer, and calling either would throw.
      break;
  }
  return Form{};
}

// An EMPLFILE.INF record cut into its eight fields and the rest.
std::vector<std::string> slices_of(const std::string& record, const RecordLayout& layout) {
  std::vector<std::string> out;
  int end = 0;
  for (int k = 1; k <= 8; ++k) {
    out.push_back(record.substr(static_cast<std::size_t>(layout.offset(k)),
                                static_cast<std::size_t>(layout.width(k))));
    // The rest begins after the field that reaches furthest.
    end = std::max(end, layout.offset(k) + layout.width(k));
  }
  out.push_back(record.substr(static_cast<std::size_t>(end)));
  return out;
}

std::string joined(const std::vector<std::string>& slices) {
  std::string r;
  for (const std::string& s : slices) r += s;
  return r;
}

// Names a record in conflicts by its seniority and name; the pairing of records does not use it.
std::string key_of(const std::string& record, const RecordLayout& layout) {
  const EmployeeRecord e = layout.fields_of(record);
  return employee_key(shown(e.seniority), shown(e.emplname));
}

// Starts from theirs and works the changes of ours into it, so the records keep the order of
// theirs.
Merge merge_employees(const std::string& base, const std::string& ours, const std::string& theirs,
                      const FieldTable& fields, bool keep_theirs) {
  Merge m;
  auto layout = RecordLayout::of(fields, "EMPLFILE.INF");
  if (!layout) {
    // Without a layout the records cannot be cut into fields, so the file is one single conflict.
    m.conflicts.push_back({"EMPLFILE.INF", "the file", "", "changed", "changed"});
    if (keep_theirs) m.bytes = theirs;
    return m;
  }
  const std::vector<std::string> b = records_of(base);
  const std::vector<std::string> o = records_of(ours);
  const std::vector<std::string> t = records_of(theirs);
  // Both maps lead from a record's index in the base to its index on that side; a base record
  // without an entry was taken out there.
  std::map<long, long> to_ours;
  std::map<long, long> to_theirs;
  std::vector<long> ours_new;
  for (const auto& [i, j] : match_records(b, o)) {
    if (i >= 0 && j >= 0) to_ours[i] = j;
    // A negative base index marks a record that only ours has. The counterpart in theirs needs no
    // list, as `out` begins with all of theirs.
    if (i < 0) ours_new.push_back(j);
  }
  for (const auto& [i, j] : match_records(b, t)) {
    if (i >= 0 && j >= 0) to_theirs[i] = j;
  }
  // Optional entries let a record be removed without shifting the indexes kept in to_theirs.
  std::vector<std::optional<std::string>> out(t.begin(), t.end());
  std::vector<std::string> names;
  for (int k = 1; k <= 8; ++k) names.push_back(employee_field_name(fields, k));
  // The ninth name, matching the ninth slice, so that names[f] fits every f below.
  names.push_back("the rest of the record");
  for (long i = 0; i < static_cast<long>(b.size()); ++i) {
    const std::string& rb = b[static_cast<std::size_t>(i)];
    const auto oi = to_ours.find(i);
    const auto ti = to_theirs.find(i);
    const std::string key = key_of(rb, *layout);
    if (oi == to_ours.end() && ti == to_theirs.end()) continue;  // taken out on both
    if (oi == to_ours.end()) {
      // Taken out by ours: unless theirs changed it.
      if (t[static_cast<std::size_t>(ti->second)] == rb) {
        out[static_cast<std::size_t>(ti->second)].reset();
      } else {
        // `out` still holds the changed record, which is what remains if theirs is kept.
        m.conflicts.push_back({key, "the record", "there", "taken out", "changed"});
      }
      continue;
    }
    const std::string& ro = o[static_cast<std::size_t>(oi->second)];
    if (ti == to_theirs.end()) {
      // Theirs no longer has the record, so `out` lacks it already. Only a change made by ours is
      // worth reporting.
      if (ro != rb) m.conflicts.push_back({key, "the record", "there", "changed", "taken out"});
      continue;
    }
    const std::string& rt = t[static_cast<std::size_t>(ti->second)];
    const std::vector<std::string> sb = slices_of(rb, *layout);
    const std::vector<std::string> so = slices_of(ro, *layout);
    const std::vector<std::string> st = slices_of(rt, *layout);
    std::vector<std::string> merged(sb.size());
    // Changes to different slices both survive: if ours alters the second and theirs the fifth,
    // the merged record has both.
    for (std::size_t f = 0; f < sb.size(); ++f) {
      if (auto v = one_of(Three{sb[f], so[f], st[f]})) {
        merged[f] = *v;
      } else {
        merged[f] = st[f];
        // Index 7 is the eighth field, which holds one job choice per character. It is shown as
        // numbers with blanks between, and blank characters are left out.
        const bool choices = f == 7;
        auto said = [choices](const std::string& value) {
          if (!choices) return shown(value);
          std::string s;
          for (char ch : value) {
            if (ch != ' ') s += (s.empty() ? "" : " ") + std::to_string(job_choice_number(ch));
          }
          return s;
        };
        m.conflicts.push_back({key, names[f], said(sb[f]), said(so[f]), said(st[f])});
      }
    }
    out[static_cast<std::size_t>(ti->second)] = joined(merged);
  }
  // The loop runs to its end before this return, so the caller receives every conflict at once.
  if (!m.conflicts.empty() && !keep_theirs) return m;
  std::vector<std::string> records;
  for (const auto& r : out) {
    if (r) records.push_back(*r);
  }
  // Records new in ours follow all those of theirs, in the order in which match_records gave them.
  for (long j : ours_new) records.push_back(o[static_cast<std::size_t>(j)]);
  m.bytes = employee_file_bytes(records);
  return m;
}

}  // namespace

Merge merge_changes(DataFile file, const std::optional<std::string>& base,
                    const std::optional<std::string>& ours,
                    const std::optional<std::string>& theirs, const FieldTable& fields,
                    OnConflict on_conflict) {
  const bool keep_theirs = on_conflict == OnConflict::kKeepTheirs;
  Merge m;
  // A side left as it was: the other side whole, bytes as they are.
  if (ours == base || ours == theirs) {
    // The bytes pass through unparsed, so their layout is kept exactly. Two absent versions count
    // as equal, and the result is absent when theirs is.
    m.bytes = theirs;
    return m;
  }
  if (theirs == base) {
    m.bytes = ours;
    return m;
  }
  if (!base || !ours || !theirs) {
    // Exactly one version is absent here, as two absent ones would have been equal and settled
    // above. A missing base means that both sides added the file with different content.
    m.conflicts.push_back({std::string(file_name(file)), "the file", base ? "there" : "not there",
                           ours ? "changed" : "taken out", theirs ? "changed" : "taken out"});
    // If theirs took the file out, keeping theirs leaves the result without bytes.
    if (keep_theirs) m.bytes = theirs;
    return m;
  }
  if (file == DataFile::kEmployees) {
    return merge_employees(*base, *ours, *theirs, fields, keep_theirs);
  }
  const Form form = form_of(file);
  const auto b = form.read(*base);
  const auto o = form.read(*ours);
  const auto t = form.read(*theirs);
  if (!b || !o || !t) {
    // One unreadable version is enough to rule out a merge by fields, so the choice is between
    // whole files.
    m.conflicts.push_back({std::string(file_name(file)), "the file", "", "changed", "changed"});
    if (keep_theirs) m.bytes = theirs;
    return m;
  }
  std::optional<Entries> merged = merge_places(*b, *o, *t, form.unit, form.fields, form.said,
                                               form.whole, m.conflicts, keep_theirs);
  // `merged` can be empty because of a gap in the places, and then no bytes are set. Otherwise the
  // file is written anew from its entries, not patched.
  if ((m.conflicts.empty() || keep_theirs) && merged) m.bytes = form.write(*merged);
  return m;
}

}  // namespace crew
