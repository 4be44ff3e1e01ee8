#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/field_changes.h"
#include "data/file_names.h"
#include "history/history.h"
#include "platform/files.h"

namespace crew {

// The workplace's history as SCHEDULE's history screen shows it: the
// entries of every history of the workplace (one beside each folder that
// holds data files, most often one), newest first, filtered by file, record
// or person, or one record's own timeline.

// One history of the workplace, as read.
struct HistorySource {
  std::string data_file;  // a data file's DOS name in its folder, which names the history
  History::Read read;
  std::string fault;  // why it could not be read; empty when it was
};

// A data file's name in each folder that holds the workplace's data files
// (their names from the default parameters): one name for each history of
// the workplace, most often one.
std::vector<std::string> history_names(const Defaults& defaults);

// The histories beside the workplace's data files, each read whole.
std::vector<HistorySource> read_histories(Files& files, const Defaults& defaults);

// A record of a data file, for its timeline: the key under which the
// history names its changes ("job 4", "task 7", "work force", or for an
// employee the seniority and the name). An employee is followed back through
// a change of its seniority or name, which make its key.
struct RecordKey {
  DataFile file = DataFile::kEmployees;
  std::string key;  // as the history names it now (made by key_now for an employee)
  // An employee's seniority and name as field_changes shows them (UTF-8,
  // without padding), and the names of fields 3 and 1 that hold them.
  std::string seniority;
  std::string name;
  std::string seniority_field;
  std::string name_field;
};

// An employee's key as the history names the record (employee_key), or
// "record N" (`number`) when its seniority and name are both blank.
std::string record_key(const std::string& seniority, const std::string& name, int number);

// What the screen filters by (every entry when all are empty).
struct HistoryFilter {
  std::optional<DataFile> file;
  std::string login;   // the entries of this login
  std::string record;  // the changes whose record's key holds this text, in any case
};

// An entry shown, with the changes of it shown.
struct ShownEntry {
  std::size_t source = 0;
  const HistoryEntry* entry = nullptr;
  std::vector<FieldChange> changes;
};

// The entries the filter (or, when `timeline` is given, the record's
// timeline) lets through, newest first. An entry filtered by record shows
// that record's changes only.
std::vector<ShownEntry> shown_entries(const std::vector<HistorySource>& sources,
                                      const HistoryFilter& filter,
                                      const std::optional<RecordKey>& timeline);

// The logins that made the entries, the most recent first.
std::vector<std::string> logins_of(const std::vector<HistorySource>& sources);

}  // namespace crew
