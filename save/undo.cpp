/*
 * Takes a workplace's data files back to earlier states kept in its history. undo_entry reverses
 * one entry and merges the result into the file as it is now, so later changes elsewhere in the
 * file survive. restore_plan finds the files that differ from their state after an entry, and
 * restore writes that plan, checking first that each file is still as planned. Both write through
 * save_kept_file, so an undo or a restore gets its own backup and history entry.
 */
#include "save/undo.h"

#include <algorithm>

#include "data/field_file.h"
#include "history/history.h"
#include "history/sha256.h"
#include "platform/dos_name.h"

namespace crew {

namespace {

// Keeps the separator, so that a file name can be appended directly: "C:\DATA\EMPLFILE.INF" gives
// "C:\DATA\", and a bare name gives an empty string.
std::string folder_of(std::string_view dos_name) {
  const std::size_t at = dos_name.find_last_of(":\\/");
  return std::string(at == std::string_view::npos ? std::string_view()
                                                  : dos_name.substr(0, at + 1));
}

// A field file that is missing, unreadable or malformed gives an empty table and does not stop the
// undo or the plan.
FieldTable fields_of_folder(Files& files, const std::string& folder) {
  const std::string name = folder + std::string(file_name(DataFile::kFields));
  auto bytes = files.try_read(name);
  if (!bytes || !*bytes) return FieldTable{};
  auto table = read_field_file(**bytes, name);
  return table ? *table : FieldTable{};
}

// The bytes the history keeps under `hash`; "" names no file.
Result<std::optional<std::string>, std::string> state(History& h, const std::string& hash) {
  if (hash.empty()) return std::optional<std::string>();
  auto kept = h.kept(hash);
  if (!kept) return std::string("the history cannot be read (" + kept.fault().error + ")");
  if (!*kept) return std::string("the history does not keep the bytes " + hash.substr(0, 12));
  // Hashed again before use, because these bytes may be written over a data file; a damaged copy
  // must not get that far.
  if (sha256_hex(**kept) != hash) {
    return std::string("the bytes the history keeps as " + hash.substr(0, 12) + " are damaged");
  }
  return *kept;
}

}  // namespace

UndoResult undo_entry(Files& files, std::string_view data_file, std::int64_t seq) {
  UndoResult r;
  History h(files, data_file);
  auto read = h.read();
  if (!read) {
    r.why = "the history cannot be read (" + read.fault().error + ")";
    return r;
  }
  // Entries are numbered from 1, so entry `seq` sits at index seq - 1. The size is cast to signed
  // so that a negative `seq` compares as negative.
  if (seq < 1 || seq > static_cast<std::int64_t>(read->entries.size())) {
    r.why = read->damage.empty()
                ? "the history has no entry " + std::to_string(seq)
                : "the history is damaged at " + read->damage + ": no entry past it is undone";
    return r;
  }
  const HistoryEntry& e = read->entries[static_cast<std::size_t>(seq - 1)];
  const std::optional<DataFile> file = data_file_named(e.file);
  if (!file || e.old_hash == e.new_hash || e.cause == "save not made") {
    r.why = "entry " + std::to_string(seq) + " changed no data file";
    return r;
  }
  if (e.cause == "first state") {
    r.why = "entry " + std::to_string(seq) + " is the first state of " + e.file +
            " in the history: there is nothing before it to go back to";
    return r;
  }
  auto before = state(h, e.old_hash);
  auto after = state(h, e.new_hash);
  if (!before || !after) {
    r.why = before ? after.fault() : before.fault();
    return r;
  }
  const std::string folder = folder_of(data_file);
  const std::string name = folder + e.file;
  // Read before the merge and handed on to save_kept_file, which refuses the save if the file
  // changes between this read and the replacement.
  auto kept = read_kept_file(files, name);
  if (!kept) {
    r.why = e.file + " cannot be read (" + kept.fault().error + ")";
    return r;
  }
  // The change taken back, onto the file as it is: the entry's after is the
  // base, its before one side, the file now the other.
  const Merge m =
      merge_changes(*file, *after, *before, kept->bytes, fields_of_folder(files, folder));
  // A single conflict refuses the whole undo, so an entry is never half undone.
  if (!m.conflicts.empty()) {
    r.refused = m.conflicts;
    r.why = std::to_string(m.conflicts.size()) + " of the fields entry " + std::to_string(seq) +
            " changed were changed again since: nothing was undone";
    return r;
  }
  // save_kept_file can only write bytes, not remove a file, so a merge that ends with no file
  // stops here.
  if (!m.bytes) {
    r.why = "undoing entry " + std::to_string(seq) + " would leave no " + e.file +
            ": restore it as of an entry instead";
    return r;
  }
  r.saved = save_kept_file(files, *kept, *m.bytes, "undo of entry " + std::to_string(seq));
  if (!r.saved.saved()) r.why = r.saved.message;
  return r;
}

Result<std::vector<RestoreStep>, std::string> restore_plan(Files& files, std::string_view data_file,
                                                           std::int64_t seq,
                                                           std::optional<DataFile> only) {
  History h(files, data_file);
  auto read = h.read();
  if (!read) return std::string("the history cannot be read (" + read.fault().error + ")");
  if (seq < 1 || seq > static_cast<std::int64_t>(read->entries.size())) {
    return std::string(read->damage.empty() ? "the history has no entry " + std::to_string(seq)
                                            : "the history is damaged at " + read->damage);
  }
  const std::string folder = folder_of(data_file);
  std::vector<RestoreStep> steps;
  for (DataFile f : kDataFiles) {
    if (only && f != *only) continue;
    // The file's state after entry `seq`: the last change up to it that
    // reached the file.
    std::optional<std::string> hash;
    std::vector<std::string> not_made;
    // Runs from the newest entry, not from `seq`, because a "save not made" entry comes after the
    // one it cancels and may lie past `seq`. If entry 6 cancels entry 5 and `seq` is 5, the walk
    // notes "5" at entry 6, passes over entry 5 and takes the file's next older change.
    for (std::int64_t i = static_cast<std::int64_t>(read->entries.size()); i >= 1; --i) {
      const HistoryEntry& e = read->entries[static_cast<std::size_t>(i - 1)];
      if (!same_name_ignoring_case(e.file, file_name(f))) continue;
      if (e.cause == "save not made") {
        if (auto it = e.facts.find("entry"); it != e.facts.end()) not_made.push_back(it->second);
        continue;
      }
      if (i > seq ||
          std::find(not_made.begin(), not_made.end(), std::to_string(e.seq)) != not_made.end()) {
        continue;
      }
      // An empty hash is an answer too: the file did not exist then. Only a `hash` left unset
      // means that no entry tells.
      hash = e.new_hash;
      break;
    }
    if (!hash) continue;  // the history knows nothing of the file then
    auto then = state(h, *hash);
    if (!then) return then.fault();
    const std::string name = folder + std::string(file_name(f));
    auto now = files.try_read(name);
    if (!now) return std::string(name + " cannot be read (" + now.fault().error + ")");
    // Also skips a file that is missing now and was missing then, as two empty optionals are
    // equal.
    if (*now == *then) continue;
    RestoreStep step;
    step.file = f;
    step.dos_name = name;
    step.now = *now;
    step.then = *then;
    // The field names come from the field file as it is now, not as it was after entry `seq`.
    step.changes = field_changes(f, step.now, step.then, fields_of_folder(files, folder));
    steps.push_back(std::move(step));
  }
  return steps;
}

// Returns one result for each step it reached. The first step that is not saved ends the work: its
// result is the last one, the steps before it stay restored and those after it are not tried.
std::vector<SaveResult> restore(Files& files, const std::vector<RestoreStep>& steps,
                                std::int64_t seq) {
  std::vector<SaveResult> out;
  for (const RestoreStep& step : steps) {
    KeptFile kept;
    auto read = read_kept_file(files, step.dos_name);
    if (read) kept = *read;
    // Compares with the bytes the plan was made from, since time may have passed since then. A
    // change after this read is caught by save_kept_file, which checks `kept` again under the
    // locks.
    if (!read || kept.bytes != step.now) {
      SaveResult r;
      r.outcome = SaveOutcome::kChanged;
      r.stage = SaveStage::kCheck;
      r.dos_name = step.dos_name;
      r.message = std::string(file_name(step.file)) +
                  " was changed since the restore was planned: nothing was restored";
      out.push_back(r);
      return out;
    }
    if (!step.then) {
      SaveResult r;
      r.outcome = SaveOutcome::kFailed;
      r.stage = SaveStage::kCheck;
      r.dos_name = step.dos_name;
      r.message = std::string(file_name(step.file)) + " was not there then; it is left as it is";
      out.push_back(r);
      return out;
    }
    out.push_back(
        save_kept_file(files, kept, *step.then, "restore as of entry " + std::to_string(seq)));
    if (!out.back().saved()) return out;
  }
  return out;
}

}  // namespace crew
