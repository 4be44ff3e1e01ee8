#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field_table.h"
#include "history/history.h"
#include "platform/files.h"

namespace crew {

// How the one save records its changes in the workplace's history.

// Records that `dos_name` is about to change from `old_bytes` to `new_bytes`
// (nullopt: no file), for `cause`: the bytes of both states kept, and one
// entry with the fields that changed. A history that holds nothing yet
// starts with the data files of the folder as they are, as its first state;
// a file the history last recorded with other bytes than it has was changed
// outside the family, and that is recorded first. The number of the entry;
// 0 for a file that is not a data file, which has no history.
// `fields`: EMPLOYEE.INF's fields, which name EMPLFILE.INF's; nullptr: read
// from the folder.
Result<std::int64_t, FileFault> record_change(Files& files, std::string_view dos_name,
                                              const std::optional<std::string>& old_bytes,
                                              const std::optional<std::string>& new_bytes,
                                              std::string_view cause,
                                              const FieldTable* fields = nullptr);

// Records that the change of entry `seq` did not reach `dos_name` (the save
// failed after the entry was written).
void record_not_made(Files& files, std::string_view dos_name, std::int64_t seq,
                     const std::string& why);

// Records, for each data file of the folder of `dos_name` (any data file's
// name there), the changes made to it outside the family since the history
// last recorded it; nothing when the folder has no history. Done by
// SCHEDULE's start and `crewdata check`. The entries made.
Result<int, FileFault> record_outside_changes(Files& files, std::string_view dos_name);

// Records, in the history beside `dos_name` (any data file's name in its
// folder), an event that rests on the data files without changing one: an
// export (the base of a later import), a posted run, a lock taken over (its
// `file` empty, what it concerns among its facts). The bytes `states`
// are kept first, so that every hash the entry names can be had back; a
// history that holds nothing yet starts with the folder's data files as they
// are, and changes made to them outside the family are recorded before the
// entry, so that the entry follows every state it rests on. Under the
// workplace's lock (held by another writer: waited for up to a second, then
// "File already open"). The entry as written.
Result<HistoryEntry, FileFault> record_event(Files& files, std::string_view dos_name,
                                             HistoryEntry entry,
                                             const std::vector<std::string>& states = {});

}  // namespace crew
