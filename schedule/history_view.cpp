/*
 * Reads the workplace's histories and picks the entries to show from them. read_histories() gives
 * one source for each history folder, and shown_entries() merges their entries, sorts them newest
 * first and then applies either a record's timeline or the filters. Its results point into the
 * sources passed in, which must outlive them unchanged.
 */
#include "schedule/history_view.h"

#include <algorithm>
#include <cctype>

#include "platform/dos_name.h"
#include "save/lock_record.h"

namespace crew {

namespace {

std::string lower(std::string s) {
  // The cast matters: std::tolower is undefined for a negative char, which a UTF-8 byte can be.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

bool concerns(const HistoryEntry& e, DataFile file) {
  // An entry whose file name is not a known data file gives an empty optional, which equals no
  // file.
  return data_file_named(entry_file(e)) == file;
}

}  // namespace

std::vector<std::string> history_names(const Defaults& defaults) {
  std::vector<std::string> names;
  for (DataFile f : kDataFiles) {
    const std::string name = workplace_file_name(f, defaults);
    bool seen = false;
    for (const std::string& other : names) {
      // Files that share a history folder would yield the same history twice, so the first of them
      // stands for the folder.
      seen = seen || same_name_ignoring_case(history_folder(other), history_folder(name));
    }
    if (!seen) names.push_back(name);
  }
  return names;
}

std::vector<HistorySource> read_histories(Files& files, const Defaults& defaults) {
  std::vector<HistorySource> out;
  for (const std::string& name : history_names(defaults)) {
    HistorySource source;
    source.data_file = name;
    auto read = History(files, name).read();
    if (read) {
      source.read = std::move(*read);
    } else {
      // The source is kept, without entries, so that the screen can say why.
      source.fault = read.fault().error;
    }
    out.push_back(std::move(source));
  }
  return out;
}

std::string record_key(const std::string& seniority, const std::string& name, int number) {
  const std::string key = employee_key(seniority, name);
  return key.empty() ? "record " + std::to_string(number) : key;
}

std::vector<ShownEntry> shown_entries(const std::vector<HistorySource>& sources,
                                      const HistoryFilter& filter,
                                      const std::optional<RecordKey>& timeline) {
  // Every entry, newest first: by time, then by number.
  std::vector<ShownEntry> all;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    for (const HistoryEntry& e : sources[s].read.entries) all.push_back({s, &e, {}});
  }
  std::stable_sort(all.begin(), all.end(), [](const ShownEntry& a, const ShownEntry& b) {
    // Times compare as text, which works because they are written year first with fixed widths.
    // Equal times put the higher number first.
    if (a.entry->time != b.entry->time) return a.entry->time > b.entry->time;
    return a.entry->seq > b.entry->seq;
  });
  std::vector<ShownEntry> out;
  std::optional<RecordKey> following = timeline;
  const std::string wanted = lower(filter.record);
  for (ShownEntry& shown : all) {
    const HistoryEntry& e = *shown.entry;
    if (!filter.login.empty() && e.author.login != filter.login) continue;
    if (following) {
      if (!concerns(e, following->file)) continue;
      RecordKey& r = *following;
      // Matches are collected under the present key before it is changed, since an entry names the
      // record by its new key. Following "14 SMITH", an entry with Seniority 12 to 14 matches,
      // then the key becomes "12 SMITH" for the older entries. This relies on the newest-first
      // order.
      for (const FieldChange& c : e.changes) {
        if (c.key == r.key) shown.changes.push_back(c);
      }
      if (shown.changes.empty()) continue;
      if (r.file == DataFile::kEmployees) {
        // Before this change the record had the seniority and name it
        // changed from: the older entries name it so.
        bool rekeyed = false;
        for (const FieldChange& c : shown.changes) {
          if (c.field == r.seniority_field) {
            r.seniority = c.old_value;
            rekeyed = true;
          } else if (c.field == r.name_field) {
            r.name = c.old_value;
            rekeyed = true;
          }
        }
        // A key of neither names no record ("record 0"): nothing before.
        if (rekeyed) r.key = record_key(r.seniority, r.name, 0);
      }
      out.push_back(std::move(shown));
      continue;
    }
    if (filter.file && !concerns(e, *filter.file)) continue;
    // With a record text, an entry without a matching change is dropped, also one that has no
    // changes at all.
    if (!wanted.empty()) {
      for (const FieldChange& c : e.changes) {
        if (lower(c.key).find(wanted) != std::string::npos) shown.changes.push_back(c);
      }
      if (shown.changes.empty()) continue;
    } else {
      shown.changes = e.changes;
    }
    out.push_back(std::move(shown));
  }
  return out;
}

std::vector<std::string> logins_of(const std::vector<HistorySource>& sources) {
  std::vector<ShownEntry> all = shown_entries(sources, {}, std::nullopt);
  std::vector<std::string> out;
  for (const ShownEntry& s : all) {
    const std::string& login = s.entry->author.login;
    // Empty logins are left out because an empty filter means everyone.
    if (!login.empty() && std::find(out.begin(), out.end(), login) == out.end()) {
      out.push_back(login);
    }
  }
  return out;
}

}  // namespace crew
