#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field_changes.h"
#include "history/author.h"

namespace crew {

// One entry of the history: what changed, when, by whom and why.
struct HistoryEntry {
  std::int64_t seq = 0;  // 1, 2, 3 ... in the order of the log
  std::string time;      // local time with its offset, "2027-01-03T14:05:02+01:00"
  Author author;
  // Why: "saved in SCHEDULE", "work-force entry", "import", "init",
  // "first start", "undo", "restore", "changed outside the family",
  // "first state", "run posted", "save not made", "repair".
  std::string cause;
  std::string file;      // the data file's name ("EMPLFILE.INF"); empty for a run
  std::string old_hash;  // SHA-256 of the bytes before; empty: there was no file
  std::string new_hash;  // SHA-256 of the bytes after; empty: there is no file
  std::vector<FieldChange> changes;
  // More that an entry says, by name: the answers and fill counts of a run,
  // the data files' hashes it ran on, the entry an undo undoes ...
  std::map<std::string, std::string> facts;
  std::string prev;  // the hash of the entry before it; empty for the first
  std::string hash;  // SHA-256 of the entry's line without its hash

  bool operator==(const HistoryEntry&) const = default;
};

// The entry as one line of JSON, with its hash made from its content (set in
// `entry.hash`), ending in a line end.
std::string entry_line(HistoryEntry& entry);

// What a line of the log holds.
struct ParsedEntry {
  HistoryEntry entry;
  bool hash_holds = false;  // the hash is the hash of the line's content
};

// The entry a line holds; nullopt for a line that is not an entry.
std::optional<ParsedEntry> parse_entry_line(std::string_view line);

}  // namespace crew
