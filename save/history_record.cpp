/*
 * Records what happens to a folder's data files as entries of its history and keeps the bytes of
 * their states under their hashes. A change or event is preceded by what the history lacks: the
 * first state of the files when it is empty, otherwise the changes found by comparing files with
 * their last recorded hashes. record_change and record_outside_changes share that comparison in
 * record_outside, and record_event reaches it through record_outside_changes. Bytes are kept
 * before the entry that names them is appended, and a fault ends the recording at that step.
 */
#include "save/history_record.h"

#include "data/field_changes.h"
#include "data/field_file.h"
#include "data/file_names.h"
#include "history/sha256.h"

namespace crew {

namespace {

// The separator stays on the folder, so a file name can be appended directly, and the length of
// the result is where the name starts: "B:DATA\FORCE.INF" gives "B:DATA\", and a bare "FORCE.INF"
// gives "".
std::string folder_of(std::string_view dos_name) {
  const std::size_t at = dos_name.find_last_of(":\\/");
  return std::string(at == std::string_view::npos ? std::string_view()
                                                  : dos_name.substr(0, at + 1));
}

// EMPLOYEE.INF of the folder, which names EMPLFILE.INF's fields; an empty
// table when it cannot be read.
FieldTable fields_of_folder(Files& files, const std::string& folder) {
  const std::string name = folder + std::string(file_name(DataFile::kFields));
  auto bytes = files.try_read(name);
  if (!bytes || !*bytes) return FieldTable{};
  auto table = read_field_file(**bytes, name);
  return table ? *table : FieldTable{};
}

// No file hashes to an empty string, while a file of no bytes has a real hash, so comparing two
// hashes also tells a missing file from an empty one.
std::string hash_of(const std::optional<std::string>& bytes) {
  return bytes ? sha256_hex(*bytes) : std::string();
}

// Keeps the bytes (when there are any) in the history.
std::optional<FileFault> keep(History& h, const std::optional<std::string>& bytes) {
  if (!bytes) return std::nullopt;
  auto kept = h.keep(*bytes);
  if (!kept) return kept.fault();
  return std::nullopt;
}

// The entry of a change of one data file.
Result<std::int64_t, FileFault> append_change(Files& files, History& h, DataFile file,
                                              const std::string& folder,
                                              const std::optional<std::string>& old_bytes,
                                              const std::optional<std::string>& new_bytes,
                                              std::string_view cause,
                                              const FieldTable* fields = nullptr) {
  // Both states go in before the entry: a fault here returns with no entry made, so no entry names
  // a hash whose bytes were not kept.
  if (auto f = keep(h, old_bytes)) return *f;
  if (auto f = keep(h, new_bytes)) return *f;
  HistoryEntry e;
  e.cause = std::string(cause);
  e.file = std::string(file_name(file));
  e.old_hash = hash_of(old_bytes);
  e.new_hash = hash_of(new_bytes);
  if (old_bytes || new_bytes) {
    // Only EMPLFILE.INF's fields are named by EMPLOYEE.INF.
    const FieldTable named = file != DataFile::kEmployees ? FieldTable{}
                             : fields                     ? *fields
                                                          : fields_of_folder(files, folder);
    e.changes = field_changes(file, old_bytes, new_bytes, named);
  }
  auto made = h.append(std::move(e));
  if (!made) return made.fault();
  return made->seq;
}

// The folder's data files as they are, as the history's first state.
std::optional<FileFault> record_first_state(Files& files, History& h, const std::string& folder) {
  for (DataFile f : kDataFiles) {
    const std::string name = folder + std::string(file_name(f));
    auto bytes = files.try_read(name);
    if (!bytes) return bytes.fault();
    // A data file that does not exist gets no entry of its own in the first state.
    if (!*bytes) continue;
    if (auto fault = keep(h, *bytes)) return fault;
    HistoryEntry e;
    e.cause = "first state";
    e.file = std::string(file_name(f));
    // Only the new hash is set; record_outside has to allow for the old one being empty.
    e.new_hash = sha256_hex(**bytes);
    auto made = h.append(std::move(e));
    if (!made) return made.fault();
  }
  return std::nullopt;
}

// Records a change made outside the family to one file, when there is one:
// when its bytes `now` are not those of its last change on record.
Result<bool, FileFault> record_outside(Files& files, History& h, DataFile file,
                                       const std::string& folder,
                                       const std::optional<HistoryEntry>& last,
                                       const std::optional<std::string>& now) {
  // A file with no change on record has nothing to compare with and counts as unchanged. A file
  // deleted since hashes to "", which differs from the recorded hash, so the deletion is noticed.
  if (!last || last->new_hash == hash_of(now)) return false;
  const HistoryEntry& change = *last;
  // A first state has an empty old hash, the same as that of a missing file. Without the test of
  // the cause, a file deleted after its first state would be taken for a save that was not made.
  if (change.old_hash == hash_of(now) && change.cause != "first state") {
    // The file is as it was before that change: the change never reached it
    // (the program was ended between its record and its rename).
    HistoryEntry e;
    e.cause = "save not made";
    e.file = std::string(file_name(file));
    // The number ties this entry to the change it takes back; the entry carries no hashes of its
    // own.
    e.facts["entry"] = std::to_string(change.seq);
    e.facts["why"] = "the file is as it was before the change";
    auto made = h.append(std::move(e));
    if (!made) return made.fault();
    return true;
  }
  // The disk holds only the present bytes, so the earlier ones come from the history. An empty new
  // hash means the last change left no file, and `before` then stays nullopt.
  std::optional<std::string> before;
  if (!change.new_hash.empty()) {
    auto kept = h.kept(change.new_hash);
    if (!kept) return kept.fault();
    before = *kept;
  }
  auto made = append_change(files, h, file, folder, before, now, "changed outside the family");
  if (!made) return made.fault();
  return true;
}

}  // namespace

// Call this before the file is replaced: the first state is read from the disk, and after the
// replacement it would show the new bytes as the old ones.
Result<std::int64_t, FileFault> record_change(Files& files, std::string_view dos_name,
                                              const std::optional<std::string>& old_bytes,
                                              const std::optional<std::string>& new_bytes,
                                              std::string_view cause, const FieldTable* fields) {
  const std::string folder = folder_of(dos_name);
  const std::optional<DataFile> file =
      data_file_named(std::string_view(dos_name).substr(folder.size()));
  if (!file) return std::int64_t{0};  // not a data file: no history
  History h(files, dos_name);
  auto empty = h.empty();
  if (!empty) return empty.fault();
  if (*empty) {
    if (auto f = record_first_state(files, h, folder)) return *f;
  } else {
    auto last = h.last_change(file_name(*file));
    if (!last) return last.fault();
    // The caller's `old_bytes` are compared, not a fresh reading, so the entry for an outside
    // change ends in the state from which the new change starts.
    auto outside = record_outside(files, h, *file, folder, *last, old_bytes);
    if (!outside) return outside.fault();
  }
  return append_change(files, h, *file, folder, old_bytes, new_bytes, cause, fields);
}

// Returns nothing and drops a fault of the append, so the caller learns nothing of a note that
// could not be written. A name that is no data file's leaves the entry's `file` unset.
void record_not_made(Files& files, std::string_view dos_name, std::int64_t seq,
                     const std::string& why) {
  History h(files, dos_name);
  HistoryEntry e;
  e.cause = "save not made";
  e.facts["entry"] = std::to_string(seq);
  e.facts["why"] = why;
  const std::string folder = folder_of(dos_name);
  if (auto f = data_file_named(std::string_view(dos_name).substr(folder.size()))) {
    e.file = std::string(file_name(*f));
  }
  (void)h.append(std::move(e));
}

Result<int, FileFault> record_outside_changes(Files& files, std::string_view dos_name) {
  const std::string folder = folder_of(dos_name);
  History h(files, dos_name);
  auto empty = h.empty();
  if (!empty) return empty.fault();
  if (*empty) return 0;
  // The last changes of all the files, from one reading of the log: what is
  // recorded of one file changes none of the others'.
  std::vector<std::string> names;
  // Built in the order of kDataFiles, because the loop below pairs name and last change by index.
  for (DataFile f : kDataFiles) names.emplace_back(file_name(f));
  auto last = h.last_changes(names);
  if (!last) return last.fault();
  int made = 0;
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    const DataFile f = kDataFiles[i];
    auto bytes = files.try_read(folder + std::string(file_name(f)));
    if (!bytes) return bytes.fault();
    auto outside = record_outside(files, h, f, folder, (*last)[i], *bytes);
    if (!outside) return outside.fault();
    // Counts entries of both kinds, outside changes and saves not made.
    made += *outside ? 1 : 0;
  }
  return made;
}

Result<HistoryEntry, FileFault> record_event(Files& files, std::string_view dos_name,
                                             HistoryEntry entry,
                                             const std::vector<std::string>& states) {
  // Taken before the history is looked at, so that another writer who respects the lock cannot add
  // entries between the check for an empty history and the append.
  auto lock = files.try_lock_folder(dos_name);
  if (!lock) return lock.fault();
  const std::string folder = folder_of(dos_name);
  History h(files, dos_name);
  auto empty = h.empty();
  if (!empty) return empty.fault();
  if (*empty) {
    if (auto f = record_first_state(files, h, folder)) return *f;
  } else {
    // That function takes no lock itself, so it can run while this one holds the folder's.
    auto outside = record_outside_changes(files, dos_name);
    if (!outside) return outside.fault();
  }
  for (const std::string& bytes : states) {
    if (auto f = keep(h, bytes)) return *f;
  }
  return h.append(std::move(entry));
}

}  // namespace crew
