// EMPLOYEE.INF and EMPLFILE.INF: the layout of the records, and every field
// value the scheduler and the lists cannot use or would use in a way the user
// does not expect.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <set>

#include "checks/check.h"
#include "checks/places.h"
#include "data/employee_file.h"
#include "data/numeric.h"
#include "platform/utf8_text.h"

namespace crew::checks {

namespace {

std::string shown(std::string_view text) { return "\"" + cp437_to_utf8(text) + "\""; }

// Whether `s` holds blanks only, looked at eight bytes at a time (a record's
// fields and its bytes after the last field).
bool all_blank(std::string_view s) {
  // Eight blanks (0x20) in a row; as all the bytes are equal, the byte order of the machine does
  // not matter.
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  std::size_t at = 0;
  for (; at + 8 <= s.size(); at += 8) {
    std::uint64_t eight;
    // Copied rather than read through a cast pointer, because a field can begin at any address and
    // need not be aligned for an eight-byte read.
    std::memcpy(&eight, s.data() + at, 8);
    if (eight != kBlanks) return false;
  }
  // The last bytes, at most seven. Empty text passes both loops and counts as blank, which the
  // callers rely on before they ask for front() or back().
  for (; at < s.size(); ++at) {
    if (s[at] != ' ') return false;
  }
  return true;
}

void check_fields(const Workplace& w, Problems& out) {
  const std::vector<Field>& fields = *w.fields;
  // Only too few fields are a finding; the loop below looks at the first eight and passes over any
  // further ones.
  if (fields.size() < 8) {
    out.push_back({w.names.fields, "",
                   std::to_string(fields.size()) +
                       " fields: a record holds 8 (name, employee number, seniority, hire date, "
                       "phone, preferred shifts, preferred job, job choices), and the missing "
                       "ones are always empty"});
  }
  std::set<std::string> seen;
  for (std::size_t i = 0; i < fields.size() && i < 8; ++i) {
    const int n = static_cast<int>(i) + 1;
    const Place where = field_place(n);
    if (fields[i].width == 0) {
      out.push_back(
          {w.names.fields, field_place(n, fields[i].name), "width 0: the field is always empty"});
    }
    std::string key;
    for (char ch : fields[i].name) {
      // Names are compared without blanks and without regard to case: "Hire Date" and "HIREDATE"
      // both give the key "hiredate" and count as the same name.
      if (ch != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // An empty key never enters the set, so several fields without a name are each reported as
    // nameless and not as duplicates.
    if (key.empty()) {
      out.push_back({w.names.fields, where,
                     "no name: the lists show an empty name, and the CSV form of "
                     "EMPLFILE.INF has no column name for it"});
    } else if (!seen.insert(key).second) {
      out.push_back({w.names.fields, where,
                     "the name " + shown(fields[i].name) +
                         " stands twice: the CSV columns of EMPLFILE.INF cannot tell the fields "
                         "apart"});
    }
  }
}

// The eight fields of a record where they stand in it (field k at k - 1), as
// the layout maps them: a record of 128 bytes holds every field whole.
struct RecordFields {
  // Views into the record's own bytes, not copies: the record must stay alive and unchanged while
  // they are used.
  std::array<std::string_view, 8> fields;
  std::string_view field(int k) const { return fields[static_cast<std::size_t>(k - 1)]; }
};

// Where the fields lie in a record, field k at k - 1.
struct FieldSpans {
  std::array<std::size_t, 8> offset{};
  std::array<std::size_t, 8> width{};
};

// Reads the layout into plain arrays once, so that check_records does not have to ask it again for
// every record.
FieldSpans spans_of(const RecordLayout& layout) {
  FieldSpans f;
  for (int k = 1; k <= 8; ++k) {
    f.offset[static_cast<std::size_t>(k - 1)] = static_cast<std::size_t>(layout.offset(k));
    f.width[static_cast<std::size_t>(k - 1)] = static_cast<std::size_t>(layout.width(k));
  }
  return f;
}

RecordFields fields_in(const FieldSpans& spans, std::string_view record) {
  RecordFields r;
  // substr throws when an offset lies beyond the end of the record and silently shortens a field
  // that runs over it, so every record must have its full length.
  for (std::size_t i = 0; i < 8; ++i) r.fields[i] = record.substr(spans.offset[i], spans.width[i]);
  return r;
}

// Checks one record at a time and appends what it finds. One object serves all the records: run()
// first sets n_, from which say() builds the place of each finding, so the helpers below depend on
// being called from run(). It keeps references only, so the workplace and the list must outlive
// it.
class RecordCheck {
 public:
  RecordCheck(const Workplace& w, Problems& out) : w_(w), out_(out) {}

  void run(std::int64_t n, const RecordFields& fields) {
    n_ = n;
    const struct {
      std::string_view emplname, emplnumber, seniority, prefshifts, prefjob, jobchoices;
    } r{fields.field(1), fields.field(2), fields.field(3),
        fields.field(6), fields.field(7), fields.field(8)};
    const bool deleted = r.emplname.starts_with("zzzzz");
    const double seniority = numeric_value(r.seniority);
    if (deleted) {
      if (seniority >= 1) {
        say(3, "a deleted record (its name begins with zzzzz) with seniority " +
                   shown(r.seniority) +
                   ": the scheduler still gives it a position, which no list shows");
      }
      // A deleted record gets no other check, whatever its remaining fields hold.
      return;
    }
    // An empty view counts as blank too, so front() below is asked only of a name that has
    // characters. A name field of width 0 says nothing here: check_fields reports it once, instead
    // of once for every record.
    if (all_blank(r.emplname)) {
      if (!r.emplname.empty()) {
        say(1,
            "the name is empty: CREWSET lists the record without a name, CREWLIST leaves it "
            "out");
      }
    } else if (r.emplname.front() == ' ') {
      say(1, shown(r.emplname) + " is not left-justified (it begins with a blank)");
    }
    // Fields 1 and 6 are expected to begin at the left and field 8 is read by position, so
    // trailing blanks are normal in those three.
    for (int k : {2, 3, 4, 5, 7}) right_justified(k, fields.field(k));
    // Field 8 is left out because check_jobchoices judges each of its characters by itself.
    for (int k = 1; k <= 7; ++k) {
      if (fields.field(k).find('\0') != std::string_view::npos) {
        say(k, "holds the byte 0, which the programs show as a blank");
      }
    }
    whole_number(2, r.emplnumber, [&] { return "the lists print it as " + number(r.emplnumber); });
    if (!all_blank(r.seniority)) {
      whole_number(3, r.seniority, [&] {
        return "seniority order compares the text, and CREWLIST prints " + number(r.seniority);
      });
      // Tested apart from the form of the text, so a plainly written 40000 is reported as well.
      if (seniority > 32767)
        say(3, shown(r.seniority) + " is above 32767, which CREWLIST cannot print");
    }
    check_prefjob(r.prefjob);
    check_prefshifts(r.prefshifts);
    check_jobchoices(r.jobchoices);
  }

 private:
  Place field_where(int k) const { return record_place(n_, k, w_.fieldtable.field(k).name); }
  void say(int k, std::string what) { out_.push_back({w_.names.employees, field_where(k), what}); }

  static std::string number(std::string_view text) {
    const double v = whole_value(text);
    // The bounds come before the cast because converting a double that long long cannot hold is
    // undefined. A NaN fails both comparisons and also ends as "a huge number".
    return v >= -1e9 && v <= 1e9 ? std::to_string(static_cast<long long>(v)) : "a huge number";
  }

  void right_justified(int k, std::string_view value) {
    // Testing for blanks first also makes back() valid, since text that is not blank has at least
    // one character. In a field of four, "12  " is reported and "  12" is not.
    if (!all_blank(value) && value.back() == ' ') {
      say(k, shown(value) + " is not right-justified (it ends with a blank)" +
                 (k == 3 ? ": the seniority order compares the text, so it sorts wrongly" : ""));
    }
  }

  // `consequence` says what the programs make of it, asked only when it is said.
  template <class Consequence>
  void whole_number(int k, std::string_view value, Consequence consequence) {
    if (!all_blank(value) && !is_plain_whole(value)) {
      say(k, shown(value) + " is not a whole number: " + consequence());
    }
  }

  int jobcount() const { return w_.jobs ? static_cast<int>(w_.jobs->size()) : -1; }

  std::string job_range() const {
    return jobcount() >= 0 ? " (jobs 1 to " + std::to_string(jobcount()) + ")" : "";
  }

  void check_prefjob(std::string_view value) {
    if (all_blank(value)) return;
    if (!is_plain_whole(value)) {
      say(7, shown(value) + " is not a job number: the scheduler takes it as job " + number(value));
      return;
    }
    const double j = whole_value(value);
    // A 0 passes without a finding. The limit of 100 holds whatever the list says: job 101 is
    // reported with a list of 120 jobs, and also when there is no list.
    if (j < 0 || (jobcount() >= 0 && j > jobcount()) || j > 100) {
      say(7, "job " + number(value) + " is not in " + w_.names.joblist + job_range());
    }
  }

  void check_prefshifts(std::string_view value) {
    // Only the padding at the end is cut, so the character positions in the messages still count
    // from the start of the field.
    std::string_view v = value;
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (v.empty() || v == "0") return;
    if (v.front() == ' ') {
      say(6, shown(value) +
                 " is not left-justified (it begins with a blank): the scheduler "
                 "sees no preferred shift, the lists show the shifts after the blank");
      // Stops here, or the loop below would report the same blank again as character 1.
      return;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      const char ch = v[i];
      if (ch >= '1' && ch <= '4') continue;
      std::string what = "character " + std::to_string(i + 1) + " of " + shown(value);
      if (ch == ' ' || ch == '0') {
        what += std::string(ch == ' ' ? " is a blank" : " is 0") +
                ", which ends the list for the scheduler, while the lists show the shifts "
                "after it";
      } else if (ch >= '5' && ch <= '9') {
        what += std::string(" is shift ") + ch +
                ", which does not exist (1 Days, 2 Swing, "
                "3 Grave, 4 Relief)";
      } else {
        what += " is not a shift digit 1 to 4, and ends the list for the scheduler";
      }
      say(6, what);
      // Only the first character that is not a shift is reported: for "1 59" that is the blank at
      // 2, and the 5 and 9 after it are not mentioned.
      return;
    }
    // Reached only when every character is a shift from 1 to 4, so "12341" gets this finding,
    // while "12349" is reported for its 9 alone.
    if (v.size() > 4) {
      say(6, shown(value) + " lists more than four shifts: the lists show only the first four");
    }
  }

  void check_jobchoices(std::string_view value) {
    std::string_view v = value;
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    const int jobs = jobcount();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const int j = job_choice_number(v[i]);
      if (j > 0 && (jobs < 0 || j <= jobs) && j <= 100) continue;  // a job that is there
      const std::string which = "job choice " + std::to_string(i + 1);
      // The blanks at the end are already cut, so a blank met here has a further character after
      // it. Unlike the preferred shifts, the loop goes on after a finding, and each bad choice is
      // reported.
      if (j == 0) {
        say(8, which +
                   " is a blank before further choices: with shift priority the scheduler "
                   "stops at the blank, otherwise it takes the choices after it");
      } else if (j < 0) {
        say(8, which + " is the character of code " +
                   std::to_string(static_cast<unsigned char>(v[i])) +
                   ", below the blank: it names no job");
      } else {
        say(8, which + " names job " + std::to_string(j) + ", which is not in " + w_.names.joblist +
                   job_range());
      }
    }
  }

  const Workplace& w_;
  Problems& out_;
  std::int64_t n_ = 0;
};

void check_records(const Workplace& w, Problems& out) {
  const std::string& file = w.names.employees;
  // Returns before anything below looks at the length or the records.
  if (w.emplfile_missing) {
    out.push_back({file, "", "missing: the programs create it empty and have no employees"});
    return;
  }
  if (w.emplfile_length % kRecordLength != 0) {
    out.push_back({file, "",
                   std::to_string(w.emplfile_length) +
                       " bytes is not a whole number of 128-byte records: the programs count " +
                       std::to_string(emplcount_for_length(w.emplfile_length)) + " records"});
  }
  // The records are there only when the fields lay them out.
  const RecordLayout layout = *RecordLayout::of(w.fieldtable, file);
  // The number of bytes up to the end of field 8. Offsets count from 0, so with field 8 at offset
  // 60 and 20 wide this is 80, and the message below names byte 81 as the first one after it.
  const int used = layout.offset(8) + layout.width(8);
  std::int64_t untidy = 0, first_untidy = 0;
  const FieldSpans spans = spans_of(layout);
  // The loop below goes by the records held in memory, not by record_count, so a longer file is
  // checked in part and this finding says so.
  if (w.record_count > static_cast<std::int64_t>(w.records->size())) {
    out.push_back({file, "",
                   thousands(w.record_count) + " records: the check reads the first " +
                       thousands(static_cast<std::int64_t>(w.records->size())) +
                       " (the programs take at most 500)"});
  }
  RecordCheck check(w, out);
  for (std::size_t i = 0; i < w.records->size(); ++i) {
    const std::string& record = (*w.records)[i];
    const auto n = static_cast<std::int64_t>(i) + 1;
    // substr accepts a start equal to the record's length and gives empty text, so fields that
    // fill the record completely leave nothing to report.
    if (!all_blank(std::string_view(record).substr(static_cast<std::size_t>(used)))) {
      // Counted here and reported once after the loop, because a layout that does not fit would
      // otherwise give a finding for nearly every record. The old count is 0 only at the first
      // such record, whose number is kept.
      if (untidy++ == 0) first_untidy = n;
    }
    check.run(n, fields_in(spans, record));
  }
  if (untidy > 0) {
    out.push_back({file, "",
                   "the bytes after field 8 (from byte " + std::to_string(used + 1) +
                       ") are not blank in " + std::to_string(untidy) +
                       (untidy == 1 ? " record" : " records") + ", the first being record " +
                       std::to_string(first_untidy) +
                       ": the programs never read them, but they suggest that EMPLOYEE.INF does "
                       "not describe this file"});
  }
}

}  // namespace

void check_employees(const Workplace& w, Problems& out) {
  // Each part is tested by itself, so the field list is still checked when there are no records to
  // look at.
  if (w.fields) check_fields(w, out);
  if (w.records) check_records(w, out);
}

}  // namespace crew::checks
