#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "history/entry.h"

namespace crew::crewdata {

// The history's entries as `crewdata history` lists them.

// A time as an entry holds it ("2027-01-03T14:05:02+01:00"), in seconds
// since the epoch; nullopt for a text that is no such time.
std::optional<std::int64_t> entry_seconds(std::string_view time);

// A time as a user types it: a date ("2027-01-03", the start of that day) or
// a date and time ("2027-01-03 14:05", "2027-01-03T14:05:30"), in local time
// unless an offset follows ("+01:00", "Z"); in seconds since the epoch.
std::optional<std::int64_t> typed_seconds(std::string_view text);

// True when a change's record key ("12 EVANS MARY", "job 4") is the record a
// user names with `record`: the key itself (letter case and blanks aside),
// its number ("12" for "12 EVANS MARY" and for "job 12"), or the beginning
// of an employee's name ("EVANS", "evans m").
bool names_record(std::string_view key, std::string_view record);

// Which entries to list.
struct HistoryFilter {
  std::optional<DataFile> file;       // only entries of this file
  std::string record;                 // only changes of this record (see names_record)
  std::optional<std::int64_t> since;  // only entries from this time on
};

// An entry the filter keeps: the entry whole (in the entries filtered), the
// changes to show (with a record named, only that record's) and the number
// of its changes left out.
struct ListedEntry {
  const HistoryEntry* entry = nullptr;
  std::vector<FieldChange> changes;
  std::size_t others = 0;
};
// The entries the filter keeps, in their order. REQUIRES: `entries` outlive
// the result.
std::vector<ListedEntry> filtered(const std::vector<HistoryEntry>& entries,
                                  const HistoryFilter& filter);

// The entries as text, newest first, each a few lines and a blank line after
// it:
//   entry 24, 2027-01-03 14:05:02 +01:00
//     by Jane Doe (jdoe) on OFFICE-2, SCHEDULE 1.0
//     employees edited in SCHEDULE: EMPLFILE.INF
//     12 EVANS MARY, Job choices: 5 19 8 => 5 8
// with each fact ("answers: ...") before the changes.
std::string history_text(const std::vector<ListedEntry>& entries);

// The entries as CSV, oldest first, one row per change (an entry without
// changes one row): entry, time, login, name, host, program, version, cause,
// file, record, field, old, new, facts ("key=value; ..."), hash.
std::string history_csv(const std::vector<ListedEntry>& entries);

// The entries as a JSON array, oldest first, each entry whole as the log
// holds it (with its hash, so that each can be checked), whatever record was
// named.
std::string history_json(const std::vector<ListedEntry>& entries);

}  // namespace crew::crewdata
