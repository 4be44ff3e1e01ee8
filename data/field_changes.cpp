/*
 * Lists what differs between two states of a data file, as old and new texts of the fields of its
 * records. record_changes reads both sides, hands the two tables to the comparer for that kind of
 * file, and takes the result from one Changes object. A comparer calls begin for a record and then
 * compare for its fields, in that order. When a reader refuses a side, one change stands for the
 * whole file. Employee records are paired by match_records, the other lists by position.
 * field_changes flattens the same result.
 */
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
  // Blanks go from both ends, so "   7" and "7   " both read "7" and a mere shift within the field
  // is no change. A text of blanks alone becomes empty.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return cp437_to_utf8(text.substr(first, last - first + 1));
}

// The changes of a file, record by record: each record begun with its key
// and fate, then its fields compared; a record none of whose fields changed
// is left out.
class Changes {
 public:
  // Adds nothing to the list yet; it only notes the key and fate for the compare calls that
  // follow.
  void begin(std::string key, RecordFate fate = RecordFate::kChanged) {
    key_ = std::move(key);
    fate_ = fate;
    open_ = false;
  }
  void compare(const std::string& field, std::string old_value, std::string new_value) {
    if (old_value == new_value) return;
    if (!open_) {
      // The record enters the list at its first differing field, so back() below is the record
      // begun last. An added record whose texts are all empty therefore never appears.
      out_.push_back({key_, fate_, {}});
      open_ = true;
    }
    out_.back().fields.push_back({key_, field, std::move(old_value), std::move(new_value)});
  }
  // Moves the list out, so this comes last.
  std::vector<RecordChange> take() { return std::move(out_); }

 private:
  std::vector<RecordChange> out_;
  std::string key_;
  RecordFate fate_ = RecordFate::kChanged;
  bool open_ = false;
};

// The fate of the record at `place` (from 0) of a list that had `before`
// records and has `after`.
RecordFate fate_at(std::size_t place, std::size_t before, std::size_t after) {
  // With 3 records before and 5 after, place 3 is added; with 5 before and 3 after, it is removed.
  // A place beyond both counts comes out as added, so callers must not count on the fate there.
  if (place >= before) return RecordFate::kAdded;
  if (place >= after) return RecordFate::kRemoved;
  return RecordFate::kChanged;
}

std::string size_text(const std::optional<std::string>& bytes) {
  // Keeps a missing file apart from an empty one, which reads "0 bytes".
  if (!bytes) return "no file";
  return std::to_string(bytes->size()) + " bytes";
}

// Each side's items, empty for no file; nullopt when a side cannot be read.
template <typename T, typename Read>
std::optional<std::pair<T, T>> both(const std::optional<std::string>& a,
                                    const std::optional<std::string>& b, Read read) {
  // A missing file keeps this empty table and is never given to the reader, so its absence cannot
  // count as a read failure.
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

void defaults_changes(Changes& out, const Defaults& a, const Defaults& b) {
  for (int n = 1; n <= Defaults::kItems; ++n) {
    // All ten items are gone through, whatever the counts. Items beyond both counts get the fate
    // added, but both texts are empty there and compare drops them.
    out.begin("item " + std::to_string(n),
              fate_at(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(a.itemcount),
                      static_cast<std::size_t>(b.itemcount)));
    out.compare(std::string(default_item_name(n)), cp437_to_utf8(a.item(n)),
                cp437_to_utf8(b.item(n)));
  }
}

void job_changes(Changes& out, const std::vector<JobEntry>& a, const std::vector<JobEntry>& b) {
  // A named object, so that x and y below can refer to it or to a list entry without copying a
  // Job.
  static const Job kNone{};
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const Job& x = i < a.size() ? a[i].job : kNone;
    const Job& y = i < b.size() ? b[i].job : kNone;
    // Paired by position: when A, B becomes X, A, B, job 1 changes from A to X, job 2 from B to A,
    // and job 3 is added.
    out.begin("job " + std::to_string(i + 1), fate_at(i, a.size(), b.size()));
    out.compare("bracket", cp437_to_utf8(x.jobbracket), cp437_to_utf8(y.jobbracket));
    out.compare("description", cp437_to_utf8(x.jobdescription), cp437_to_utf8(y.jobdescription));
    out.compare("base wage", cp437_to_utf8(x.basewage), cp437_to_utf8(y.basewage));
  }
}

void task_changes(Changes& out, const TaskTable& a, const TaskTable& b) {
  for (int t = 1; t <= std::max(a.taskcount, b.taskcount); ++t) {
    // The count is tested first, so that a side is not asked for a task beyond its own list; an
    // empty task takes its place.
    const Task x = t <= a.taskcount ? a.task(t) : Task{};
    const Task y = t <= b.taskcount ? b.task(t) : Task{};
    // Tasks count from 1 and fate_at from 0: with 3 tasks before and 5 after, task 4 is place 3
    // and so added.
    out.begin("task " + std::to_string(t),
              fate_at(static_cast<std::size_t>(t - 1), static_cast<std::size_t>(a.taskcount),
                      static_cast<std::size_t>(b.taskcount)));
    out.compare("name", cp437_to_utf8(x.taskname), cp437_to_utf8(y.taskname));
    out.compare("staffing code", cp437_to_utf8(x.staffingcode), cp437_to_utf8(y.staffingcode));
  }
}

void field_definition_changes(Changes& out, const FieldTable& a, const FieldTable& b) {
  for (int n = 1; n <= std::max(a.fieldcount, b.fieldcount); ++n) {
    const Field x = n <= a.fieldcount ? a.field(n) : Field{};
    const Field y = n <= b.fieldcount ? b.field(n) : Field{};
    out.begin("field " + std::to_string(n),
              fate_at(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(a.fieldcount),
                      static_cast<std::size_t>(b.fieldcount)));
    out.compare("name", cp437_to_utf8(x.name), cp437_to_utf8(y.name));
    // A missing definition has an empty width, not "0", so that an added definition without a name
    // and of width 0 still shows as a change.
    out.compare("width", n <= a.fieldcount ? std::to_string(x.width) : "",
                n <= b.fieldcount ? std::to_string(y.width) : "");
  }
}

std::string choices_text(std::string_view field) {
  std::string out;
  for (char ch : field) {
    // Blanks are skipped wherever they stand, and choices after one are still listed: '%', blank,
    // '"' gives "5 2", the same as without the blank.
    if (ch == ' ') continue;
    out += (out.empty() ? "" : " ") + std::to_string(job_choice_number(ch));
  }
  return out;
}

void employee_changes(Changes& out, const std::vector<std::string>& a,
                      const std::vector<std::string>& b, const FieldTable& fields) {
  // One field table cuts both sides, so a difference shown comes from the records and not from
  // their layout.
  auto layout = RecordLayout::of(fields, "EMPLFILE.INF");
  // Without a layout the records cannot be cut into fields, so their numbers are compared instead.
  if (!layout) {
    out.begin("EMPLFILE.INF");
    out.compare("records", std::to_string(a.size()) + " records",
                std::to_string(b.size()) + " records");
    return;
  }
  for (const auto& [i, j] : match_records(a, b)) {
    // A negative index marks the side that lacks the record. Pairs equal byte for byte are passed
    // over before any field is cut.
    if (i >= 0 && j >= 0 && a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)]) {
      continue;
    }
    const std::string* x = i >= 0 ? &a[static_cast<std::size_t>(i)] : nullptr;
    const std::string* y = j >= 0 ? &b[static_cast<std::size_t>(j)] : nullptr;
    // The new side names the record when there is one. A pair needs at least one side, as x is
    // dereferenced when y is null.
    const std::string& keyed = y ? *y : *x;
    const EmployeeRecord key_record = layout->fields_of(keyed);
    std::string key = employee_key(shown(key_record.seniority), shown(key_record.emplname));
    // Indexes count from 0, record numbers from 1: index 4 becomes "record 5".
    if (key.empty()) key = "record " + std::to_string((j >= 0 ? j : i) + 1);
    out.begin(key, !x ? RecordFate::kAdded : !y ? RecordFate::kRemoved : RecordFate::kChanged);
    // A missing side has eight empty texts, so an added or removed record lists just its fields
    // that are not blank.
    const EmployeeRecord old_record = x ? layout->fields_of(*x) : EmployeeRecord{};
    const EmployeeRecord new_record = y ? layout->fields_of(*y) : EmployeeRecord{};
    for (int k = 1; k <= 8; ++k) {
      const std::string field = employee_field_name(fields, k);
      const auto value = [k](const EmployeeRecord& r) {
        // Field 8 holds job numbers as character codes, so it is shown as numbers and not as text.
        return k == 8 ? choices_text(r.field(k)) : shown(r.field(k));
      };
      // Records that differ only in padding, or in bytes no field covers, differ in no text here
      // and are left out.
      out.compare(field, value(old_record), value(new_record));
    }
  }
}

}  // namespace

std::string employee_key(std::string_view seniority, std::string_view name) {
  std::string key(seniority);
  // The blank goes in only between two texts: "7" and "SMITH JOHN" give "7 SMITH JOHN". With both
  // empty the key is empty, which employee_changes replaces by a record number.
  if (!key.empty() && !name.empty()) key += ' ';
  return key + std::string(name);
}

std::string employee_field_name(const FieldTable& fields, int k) {
  // A definition beyond fieldcount is not looked up; it gets the same "field 5" style of name as
  // one whose name is empty.
  std::string name = k <= fields.fieldcount ? cp437_to_utf8(fields.field(k).name) : "";
  return name.empty() ? "field " + std::to_string(k) : name;
}

std::vector<RecordChange> record_changes(DataFile file, const std::optional<std::string>& old_bytes,
                                         const std::optional<std::string>& new_bytes,
                                         const FieldTable& fields) {
  const std::string name(file_name(file));
  Changes out;
  // Bytes a reader cannot read: one change of the file as a whole, even when
  // its size stays.
  const auto whole = [&] {
    // At least one side exists here, because a missing side is not read and so cannot fail.
    const RecordFate fate = !old_bytes   ? RecordFate::kAdded
                            : !new_bytes ? RecordFate::kRemoved
                                         : RecordFate::kChanged;
    return std::vector<RecordChange>{
        {name, fate, {{name, "the file", size_text(old_bytes), size_text(new_bytes)}}}};
  };
  switch (file) {
    case DataFile::kDefaults: {
      auto d = both<Defaults>(old_bytes, new_bytes,
                              [&](std::string_view b) { return read_default_file(b, name); });
      if (!d) return whole();
      defaults_changes(out, d->first, d->second);
      break;
    }
    case DataFile::kJobList: {
      auto j = both<std::vector<JobEntry>>(old_bytes, new_bytes, [&](std::string_view b) {
        // Both sides are read in the same form, so a difference between the loaders cannot show as
        // a change.
        return read_job_entries(b, name, LoaderForm::kCrewset);
      });
      if (!j) return whole();
      job_changes(out, j->first, j->second);
      break;
    }
    case DataFile::kTasks: {
      auto t = both<TaskTable>(old_bytes, new_bytes,
                               [&](std::string_view b) { return read_task_file(b, name); });
      if (!t) return whole();
      task_changes(out, t->first, t->second);
      break;
    }
    case DataFile::kFields: {
      auto f = both<FieldTable>(old_bytes, new_bytes,
                                [&](std::string_view b) { return read_field_file(b, name); });
      if (!f) return whole();
      field_definition_changes(out, f->first, f->second);
      break;
    }
    case DataFile::kEmployees:
      // A missing file counts as no records, so the other side's records come out as added or
      // removed. Cutting records has no fault to return, hence no whole() here.
      employee_changes(out, records_of(old_bytes.value_or("")), records_of(new_bytes.value_or("")),
                       fields);
      break;
    case DataFile::kForce: {
      auto w = both<std::string>(old_bytes, new_bytes,
                                 [&](std::string_view b) { return read_force_file(b, name); });
      if (!w) return whole();
      // The work force is a single record, and its fate stays kChanged even when one side has no
      // file.
      out.begin("work force");
      out.compare("tasks", task_numbers_text(w->first), task_numbers_text(w->second));
      break;
    }
  }
  return out.take();
}

std::vector<FieldChange> field_changes(DataFile file, const std::optional<std::string>& old_bytes,
                                       const std::optional<std::string>& new_bytes,
                                       const FieldTable& fields) {
  std::vector<FieldChange> out;
  for (RecordChange& r : record_changes(file, old_bytes, new_bytes, fields)) {
    // The fates are dropped, but the record's key stays with each change, since compare stores it
    // there too.
    for (FieldChange& c : r.fields) out.push_back(std::move(c));
  }
  return out;
}

}  // namespace crew
