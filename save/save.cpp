/*
 * Replaces a workplace's data files, reaching the replacement only after the locks, the check of
 * the disk and the history entry have succeeded. save_kept_file writes over a file its caller read
 * earlier, save_new_files makes files that must not exist yet. Both take the folder's lock before
 * any file's lock, return at the first step that fails, and let go of the locks on return because
 * local variables own them. The small helpers turn each fault or refusal into a SaveResult with
 * its message. The caller's KeptFile is changed only once its file has been replaced.
 */
#include "save/save.h"

#include <vector>

#include "data/file_names.h"
#include "history/lock_file.h"
#include "platform/posix/process_facts.h"
#include "save/history_record.h"

namespace crew {

namespace {

// The file's name without drive and folders, in capitals as the data files
// are known (the file system matches names regardless of case), for the
// messages.
std::string base_name(std::string_view dos_name) {
  // A colon separates too, so "C:force.inf" gives "FORCE.INF", as does "C:\DATA\force.inf"; a name
  // with no separator is taken whole.
  const std::size_t at = dos_name.find_last_of(":\\/");
  std::string name(at == std::string_view::npos ? dos_name : dos_name.substr(at + 1));
  for (char& ch : name) {
    // Only the ASCII letters a to z are changed, whatever the locale; other bytes pass through as
    // they are.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return name;
}

// Leaves `fault` unset: a refusal is no fault of the file system. failed() builds on this and adds
// the fault.
SaveResult refused(SaveOutcome outcome, std::string_view dos_name, std::string message,
                   SaveStage stage = SaveStage::kLock) {
  SaveResult r;
  r.outcome = outcome;
  r.stage = stage;
  r.dos_name = std::string(dos_name);
  r.message = std::move(message);
  return r;
}

SaveResult failed(std::string_view dos_name, const FileFault& fault, std::string message,
                  SaveStage stage = SaveStage::kLock) {
  SaveResult r = refused(SaveOutcome::kFailed, dos_name, std::move(message), stage);
  r.fault = fault;
  return r;
}

// The lock, or why a save cannot take it.
Result<std::unique_ptr<FolderLock>, SaveResult> take_folder_lock(Files& files,
                                                                 std::string_view dos_name) {
  auto lock = lock_workplace(files, dos_name);
  if (lock) return std::move(*lock);
  // A held lock is recognized by the fault's text alone, so this string must stay the same as the
  // one lock_workplace gives; with any other text the save counts as kFailed instead of kLocked.
  if (lock.fault().error == "File already open") {
    return refused(SaveOutcome::kLocked, dos_name,
                   "Another program is saving in this folder: nothing was saved, try again");
  }
  return failed(dos_name, lock.fault(),
                "The folder cannot be locked (" + lock.fault().error + "): nothing was saved");
}

// The file's own lock, or why a save cannot take it.
Result<std::unique_ptr<HeldLock>, SaveResult> take_file_lock(Files& files,
                                                             std::string_view dos_name) {
  // The result is read in order: a lock held, else a holder to name in the message, else a fault.
  // The last return dereferences the fault, so take_lock must set one when it sets neither of the
  // others.
  LockResult lock = take_lock(files, dos_name, "saved");
  if (lock.held) return std::move(lock.held);
  if (lock.holder) {
    return refused(SaveOutcome::kLocked, dos_name,
                   holder_text(dos_name, *lock.holder, seconds_now()) + ": nothing was saved");
  }
  return failed(dos_name, *lock.fault,
                "The lock of " + base_name(dos_name) + " cannot be taken (" + lock.fault->error +
                    "): nothing was saved");
}

SaveResult history_failed(std::string_view dos_name, const FileFault& fault) {
  return failed(dos_name, fault,
                "The history cannot be written (" + fault.error + "): nothing was saved",
                SaveStage::kHistory);
}

// Flushes the folder after `dos_name` was replaced; a failed save when it
// cannot be flushed.
std::optional<SaveResult> flush_folder(Files& files, std::string_view dos_name) {
  auto fault = files.try_sync_folder(dos_name);
  if (!fault) return std::nullopt;
  // Short enough for a screen's message row (79 columns), whatever the file.
  SaveResult r = failed(dos_name, *fault,
                        base_name(dos_name) + " saved, unflushed (" + fault->error +
                            "): may not survive a power loss");
  // The outcome is kFailed, which otherwise means that the old file still stands; this flag tells
  // the caller that the new bytes are in place.
  r.written = true;
  return r;
}

}  // namespace

Result<std::unique_ptr<FolderLock>, FileFault> lock_workplace(Files& files,
                                                              std::string_view dos_name) {
  return files.try_lock_folder(dos_name);
}

SaveResult save_kept_file(Files& files, KeptFile& kept, std::string_view bytes,
                          const SaveCause& cause) {
  const std::string name = base_name(kept.dos_name);
  // Both locks stay in local variables until the function returns. The comparison below holds good
  // only as long as no other writer that asks for the locks can come between it and the
  // replacement.
  auto lock = take_folder_lock(files, kept.dos_name);
  if (!lock) return lock.fault();
  auto file_lock = take_file_lock(files, kept.dos_name);
  if (!file_lock) return file_lock.fault();
  // Read again under the locks, since the caller's copy may be as old as a whole editing session.
  auto now = read_kept_file(files, kept.dos_name);
  if (!now) {
    return failed(kept.dos_name, now.fault(),
                  name + " cannot be read (" + now.fault().error + "): nothing was saved",
                  SaveStage::kCheck);
  }
  // Bytes and stamp are both needed: a change within one tick of the clock can leave the stamp
  // equal, and a file rewritten with the same content has equal bytes. A file made or removed
  // since the read differs too, as an empty optional never equals a filled one.
  if (now->bytes != kept.bytes || now->stamp != kept.stamp) {
    return refused(SaveOutcome::kChanged, kept.dos_name,
                   name + " was changed by another program since it was read: nothing was saved",
                   SaveStage::kCheck);
  }
  SaveResult r;
  r.dos_name = kept.dos_name;
  r.message = "Saved " + name;
  // The check above proved both copies equal, so now->bytes has a value whenever kept.bytes has
  // one.
  if (kept.bytes) {
    const std::string backup = backup_name(kept.dos_name);
    // A copy with the file's own permissions (a private file keeps a private
    // backup), of the bytes just found to be the file's.
    if (auto fault = files.try_replace_like(backup, *now->bytes, kept.dos_name)) {
      return failed(
          kept.dos_name, *fault,
          base_name(backup) + " cannot be written (" + fault->error + "): nothing was saved",
          SaveStage::kBackup);
    }
    r.backup = backup;
    r.message += " (the old one is " + base_name(backup) + ")";
  }
  // Recorded before the replacement, so that a history that cannot be written stops the save while
  // the file is still the old one. The price is an entry for a replacement that may yet fail,
  // which the next step has to mark.
  auto entry = record_change(files, kept.dos_name, now->bytes, std::string(bytes), cause.words,
                             cause.fields ? &*cause.fields : nullptr);
  if (!entry) return history_failed(kept.dos_name, entry.fault());
  r.entry = *entry;
  if (auto fault = files.try_replace(kept.dos_name, bytes)) {
    // Entry 0 means that none was made, so there is nothing to mark as not made.
    if (r.entry != 0) record_not_made(files, kept.dos_name, r.entry, fault->error);
    SaveResult f = failed(kept.dos_name, *fault,
                          name + " cannot be written (" + fault->error + "): the old file is whole",
                          SaveStage::kReplace);
    f.backup = r.backup;
    return f;
  }
  // Updated before the folder is flushed: even when the flush fails the disk holds the new bytes,
  // and the next save must compare against those.
  kept.bytes = std::string(bytes);
  auto stamp = files.try_stamp(kept.dos_name);
  // A stamp that cannot be read does not fail the save, the file being replaced already; the kept
  // stamp is then empty.
  kept.stamp = stamp ? *stamp : std::nullopt;
  if (auto unflushed = flush_folder(files, kept.dos_name)) {
    unflushed->backup = r.backup;
    unflushed->entry = r.entry;
    return *unflushed;
  }
  return r;
}

SaveResult save_new_files(Files& files, std::span<const NewFileBytes> made,
                          const SaveCause& cause) {
  // An empty list counts as saved, with an empty message; the calls of front() below need at least
  // one file.
  if (made.empty()) return {};
  // The first file's folder is the one locked here and flushed at the end, so the files must all
  // lie in one folder.
  auto lock = take_folder_lock(files, made.front().dos_name);
  if (!lock) return lock.fault();
  // Keeps every file's lock until the function returns; a lock left in the loop's variable would
  // be given back at the end of each pass.
  std::vector<std::unique_ptr<HeldLock>> file_locks;
  for (const NewFileBytes& m : made) {
    auto file_lock = take_file_lock(files, m.dos_name);
    if (!file_lock) return file_lock.fault();
    file_locks.push_back(std::move(*file_lock));
  }
  // A loop of its own, ahead of the writing: with DEFAULT.INF and FORCE.INF to make and FORCE.INF
  // there already, the save is refused before DEFAULT.INF is written.
  for (const NewFileBytes& m : made) {
    auto stamp = files.try_stamp(m.dos_name);
    if (!stamp) {
      return failed(m.dos_name, stamp.fault(),
                    base_name(m.dos_name) + " cannot be read (" + stamp.fault().error +
                        "): nothing was saved",
                    SaveStage::kCheck);
    }
    if (*stamp) {
      return refused(SaveOutcome::kChanged, m.dos_name,
                     base_name(m.dos_name) + " is there already: nothing was saved",
                     SaveStage::kCheck);
    }
  }
  for (const NewFileBytes& m : made) {
    // The old state is nullopt, as the loop above found no file; for the same reason no backup is
    // made.
    auto entry = record_change(files, m.dos_name, std::nullopt, m.bytes, cause.words);
    if (!entry) return history_failed(m.dos_name, entry.fault());
    if (auto fault = files.try_replace(m.dos_name, m.bytes)) {
      if (*entry != 0) record_not_made(files, m.dos_name, *entry, fault->error);
      return failed(m.dos_name, *fault,
                    base_name(m.dos_name) + " cannot be written (" + fault->error + ")",
                    SaveStage::kReplace);
    }
  }
  if (auto unflushed = flush_folder(files, made.front().dos_name)) return *unflushed;
  SaveResult r;
  r.dos_name = made.front().dos_name;
  r.message = "Saved " + std::to_string(made.size()) + " files";
  return r;
}

}  // namespace crew
