/*
 * Narrows a list of history entries by file, time and record, and writes what is left as text, CSV
 * or JSON. filtered comes first: its items point back into the caller's entries and carry copies
 * of the changes to show, and the three writers work from those items. Times share one parser,
 * parts_of, whose fields entry_seconds and typed_seconds turn into epoch seconds, so that they can
 * be compared. Record names are folded to one spelling before they are matched. The order of the
 * entries is kept throughout, except that history_text walks them backwards.
 */
#include "crewdata/history_listing.h"

#include <cctype>
#include <ctime>

#include "crewdata/change_lines.h"
#include "platform/dos_name.h"
#include "transfer/csv_io.h"

namespace crew::crewdata {

namespace {

// Reads `digits` decimal digits at `at`; nullopt when they are not there.
std::optional<int> digits_at(std::string_view s, std::size_t at, std::size_t digits) {
  // Checked before a character is read, so success also proves that the text reaches this far;
  // parts_of relies on that when it indexes the separators.
  if (at + digits > s.size()) return std::nullopt;
  int v = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

struct Parts {
  std::tm tm{};
  std::optional<int> offset;  // seconds east of UTC, when given
};

// "YYYY-MM-DD", then optionally "T" or a blank and "HH:MM", ":SS", then
// optionally "Z" or "+HH:MM" / "-HH:MM".
std::optional<Parts> parts_of(std::string_view s) {
  Parts p;
  auto y = digits_at(s, 0, 4);
  auto mo = digits_at(s, 5, 2);
  auto d = digits_at(s, 8, 2);
  // The digit groups are tested first: a day found at 8 and 9 means ten characters or more, so
  // s[4] and s[7] exist.
  if (!y || !mo || !d || s[4] != '-' || s[7] != '-') return std::nullopt;
  if (*mo < 1 || *mo > 12 || *d < 1 || *d > 31) return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so 2027-01-03 is held as 127, 0, 3.
  p.tm.tm_year = *y - 1900;
  p.tm.tm_mon = *mo - 1;
  p.tm.tm_mday = *d;
  std::size_t at = 10;
  if (at < s.size() && (s[at] == 'T' || s[at] == ' ')) {
    auto h = digits_at(s, at + 1, 2);
    auto mi = digits_at(s, at + 4, 2);
    if (!h || !mi || s[at + 3] != ':' || *h > 23 || *mi > 59) return std::nullopt;
    p.tm.tm_hour = *h;
    p.tm.tm_min = *mi;
    at += 6;
    if (at < s.size() && s[at] == ':') {
      auto sec = digits_at(s, at + 1, 2);
      // 60 admits a leap second, which the later conversion carries into the next minute.
      if (!sec || *sec > 60) return std::nullopt;
      p.tm.tm_sec = *sec;
      at += 3;
    }
  }
  // Reached with or without a time of day, so "2027-01-03Z" is midnight UTC. With no zone given,
  // offset stays empty, and the callers decide what that means.
  if (at < s.size() && s[at] == 'Z') {
    p.offset = 0;
    ++at;
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    auto oh = digits_at(s, at + 1, 2);
    auto om = digits_at(s, at + 4, 2);
    if (!oh || !om || at + 3 >= s.size() || s[at + 3] != ':') return std::nullopt;
    // The sign covers the minutes too: "+01:00" gives 3600, "-05:30" gives -19800.
    p.offset = (s[at] == '-' ? -1 : 1) * (*oh * 3600 + *om * 60);
    at += 6;
  }
  // Anything left over refuses the whole text, as the "x" in "2027-01-03x" does.
  if (at != s.size()) return std::nullopt;
  return p;
}

// Lowers the letters, drops blanks at both ends and shrinks inner runs to one: " 12 EVANS  MARY"
// becomes "12 evans mary".
std::string folded(std::string_view s) {
  std::string out;
  for (char ch : s) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool is_number(std::string_view s) {
  // names_record passes an empty text here when a key is a single word; that must not count as a
  // number.
  if (s.empty()) return false;
  for (char ch : s) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

// A whole number's digits without leading zeros ("012" and "12" alike).
std::string number_form(std::string_view s) {
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  return std::string(s);
}

bool is_data_file_key(const std::string& key) { return data_file_named(key).has_value(); }

std::string facts_text(const HistoryEntry& e) {
  std::string out;
  for (const auto& [k, v] : e.facts) out += (out.empty() ? "" : "; ") + k + "=" + v;
  return out;
}

}  // namespace

std::optional<std::int64_t> entry_seconds(std::string_view time) {
  std::optional<Parts> p = parts_of(time);
  if (!p || !p->offset) return std::nullopt;
  // timegm reads the fields as UTC, so the offset east is taken off: 14:05:02+01:00 becomes
  // 13:05:02 UTC.
  return static_cast<std::int64_t>(::timegm(&p->tm)) - *p->offset;
}

std::optional<std::int64_t> typed_seconds(std::string_view text) {
  std::optional<Parts> p = parts_of(text);
  if (!p) return std::nullopt;
  if (p->offset) return static_cast<std::int64_t>(::timegm(&p->tm)) - *p->offset;
  // -1 lets mktime work out whether summer time applies on that date; the 0 left by tm{} would
  // claim standard time all year.
  p->tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&p->tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(t);
}

bool names_record(std::string_view key, std::string_view record) {
  const std::string k = folded(key);
  const std::string r = folded(record);
  // Without this, a blank record would match every employee, since any name starts with the empty
  // text.
  if (r.empty()) return false;
  if (k == r) return true;
  const std::size_t blank = k.find(' ');
  const std::string first = k.substr(0, blank);
  const std::string rest = blank == std::string::npos ? std::string() : k.substr(blank + 1);
  if (is_number(r)) {
    // "12 evans mary" by its seniority; "job 12", "task 12" by their number.
    const std::string n = number_form(r);
    // A key that begins with a number is decided by that number alone, compared as text and whole:
    // "012" names "12 evans mary", "1" does not.
    if (is_number(first)) return number_form(first) == n;
    return is_number(rest) && number_form(rest) == n;
  }
  // An employee's key is the seniority, then the name.
  return is_number(first) && rest.starts_with(r);
}

std::vector<ListedEntry> filtered(const std::vector<HistoryEntry>& entries,
                                  const HistoryFilter& filter) {
  std::vector<ListedEntry> out;
  for (const HistoryEntry& e : entries) {
    if (filter.file && !same_name_ignoring_case(e.file, file_name(*filter.file))) continue;
    if (filter.since) {
      const std::optional<std::int64_t> t = entry_seconds(e.time);
      // With a start time set, an entry whose time cannot be read is dropped; one at exactly that
      // time stays.
      if (!t || *t < *filter.since) continue;
    }
    // Points into the caller's vector, so changing that vector's size can leave the result
    // dangling.
    ListedEntry l{&e, {}, 0};
    if (filter.record.empty()) {
      l.changes = e.changes;
    } else {
      for (const FieldChange& c : e.changes) {
        if (names_record(c.key, filter.record)) {
          l.changes.push_back(c);
        } else {
          ++l.others;
        }
      }
      // With a record named, an entry that has no change of it is dropped, including one with no
      // changes at all; without a record such entries stay.
      if (l.changes.empty()) continue;
    }
    out.push_back(std::move(l));
  }
  return out;
}

std::string history_text(const std::vector<ListedEntry>& entries) {
  std::string out;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const HistoryEntry& e = *it->entry;
    std::string when = e.time;
    // 25 characters is the full form with a numeric offset. It is split at 10 and 19 into date,
    // time and offset; a time of another length is printed as it stands.
    if (when.size() == 25 && when[10] == 'T') {
      when = when.substr(0, 10) + " " + when.substr(11, 8) + " " + when.substr(19);
    }
    out += "entry " + std::to_string(e.seq) + ", " + when + "\n";
    const Author& a = e.author;
    out += "  by " + (a.name.empty() ? a.login : a.name + " (" + a.login + ")") + " on " + a.host;
    if (!a.program.empty()) out += ", " + a.program + (a.version.empty() ? "" : " " + a.version);
    out += "\n  " + e.cause + (e.file.empty() ? "" : ": " + e.file) + "\n";
    for (const auto& [k, v] : e.facts) {
      // A data file's hash, as the run sheet prints it.
      out += "  " + k + (is_data_file_key(k) ? " SHA-256 " : ": ") + v + "\n";
    }
    for (const FieldChange& c : it->changes) out += "  " + change_line(c) + "\n";
    // Above zero only when a record was named, since filtered counts nothing otherwise.
    if (it->others > 0) {
      out += "  (and " + std::to_string(it->others) + " change" + (it->others == 1 ? "" : "s") +
             " of other records)\n";
    }
    out += "\n";
  }
  return out;
}

std::string history_csv(const std::vector<ListedEntry>& entries) {
  std::vector<transfer::CsvRow> rows{{"entry", "time", "login", "name", "host", "program",
                                      "version", "cause", "file", "record", "field", "old", "new",
                                      "facts", "hash"}};
  for (const ListedEntry& l : entries) {
    const HistoryEntry& e = *l.entry;
    // The cells must follow the order of the header row above. A null change leaves record, field,
    // old and new empty, while the entry's own cells repeat on each of its rows.
    const auto row = [&](const FieldChange* c) {
      return transfer::CsvRow{std::to_string(e.seq),
                              e.time,
                              e.author.login,
                              e.author.name,
                              e.author.host,
                              e.author.program,
                              e.author.version,
                              e.cause,
                              e.file,
                              c ? c->key : "",
                              c ? c->field : "",
                              c ? c->old_value : "",
                              c ? c->new_value : "",
                              facts_text(e),
                              e.hash};
    };
    if (l.changes.empty()) rows.push_back(row(nullptr));
    for (const FieldChange& c : l.changes) rows.push_back(row(&c));
  }
  return transfer::write_csv(rows);
}

std::string history_json(const std::vector<ListedEntry>& entries) {
  std::string out = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    HistoryEntry e = *entries[i].entry;
    std::string line = entry_line(e);
    line.pop_back();  // its line end
    // The comma goes before each entry but the first, so none trails; an empty list gives just the
    // brackets, still a valid array.
    out += (i == 0 ? "\n" : ",\n") + line;
  }
  return out + "\n]\n";
}

}  // namespace crew::crewdata
