#include "save/save.h"

#include "data/file_names.h"

namespace crew {

namespace {

// The file's name without drive and folders, in capitals as the data files
// are known (the file system matches names regardless of case), for the
// messages.
std::string base_name(std::string_view dos_name) {
  const std::size_t at = dos_name.find_last_of(":\\/");
  std::string name(at == std::string_view::npos ? dos_name : dos_name.substr(at + 1));
  for (char& ch : name) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return name;
}

SaveResult refused(SaveOutcome outcome, std::string_view dos_name, std::string message) {
  SaveResult r;
  r.outcome = outcome;
  r.dos_name = std::string(dos_name);
  r.message = std::move(message);
  return r;
}

SaveResult failed(std::string_view dos_name, const FileFault& fault, std::string message) {
  SaveResult r = refused(SaveOutcome::kFailed, dos_name, std::move(message));
  r.fault = fault;
  return r;
}

// The lock, or why a save cannot take it.
Result<std::unique_ptr<FolderLock>, SaveResult> take_lock(Files& files, std::string_view dos_name) {
  auto lock = lock_workplace(files, dos_name);
  if (lock) return std::move(*lock);
  if (lock.fault().error == "File already open") {
    return refused(SaveOutcome::kLocked, dos_name,
                   "Another program is saving in this folder: nothing was saved, try again");
  }
  return failed(dos_name, lock.fault(),
                "The folder cannot be locked (" + lock.fault().error + "): nothing was saved");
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
  r.written = true;
  return r;
}

}  // namespace

Result<std::unique_ptr<FolderLock>, FileFault> lock_workplace(Files& files,
                                                              std::string_view dos_name) {
  return files.try_lock_folder(dos_name);
}

SaveResult save_kept_file(Files& files, KeptFile& kept, std::string_view bytes) {
  const std::string name = base_name(kept.dos_name);
  auto lock = take_lock(files, kept.dos_name);
  if (!lock) return lock.fault();
  auto now = read_kept_file(files, kept.dos_name);
  if (!now) {
    return failed(kept.dos_name, now.fault(),
                  name + " cannot be read (" + now.fault().error + "): nothing was saved");
  }
  if (now->bytes != kept.bytes || now->stamp != kept.stamp) {
    return refused(SaveOutcome::kChanged, kept.dos_name,
                   name + " was changed by another program since it was read: nothing was saved");
  }
  SaveResult r;
  r.dos_name = kept.dos_name;
  r.message = "Saved " + name;
  if (kept.bytes) {
    const std::string backup = backup_name(kept.dos_name);
    // A copy with the file's own permissions (a private file keeps a private
    // backup), of the bytes just found to be the file's.
    if (auto fault = files.try_replace_like(backup, *now->bytes, kept.dos_name)) {
      return failed(
          kept.dos_name, *fault,
          base_name(backup) + " cannot be written (" + fault->error + "): nothing was saved");
    }
    r.backup = backup;
    r.message += " (the old one is " + base_name(backup) + ")";
  }
  if (auto fault = files.try_replace(kept.dos_name, bytes)) {
    return failed(kept.dos_name, *fault,
                  name + " cannot be written (" + fault->error + "): the old file is whole");
  }
  kept.bytes = std::string(bytes);
  auto stamp = files.try_stamp(kept.dos_name);
  kept.stamp = stamp ? *stamp : std::nullopt;
  if (auto unflushed = flush_folder(files, kept.dos_name)) {
    unflushed->backup = r.backup;
    return *unflushed;
  }
  return r;
}

SaveResult save_new_files(Files& files, std::span<const NewFileBytes> made) {
  if (made.empty()) return {};
  auto lock = take_lock(files, made.front().dos_name);
  if (!lock) return lock.fault();
  for (const NewFileBytes& m : made) {
    auto stamp = files.try_stamp(m.dos_name);
    if (!stamp) {
      return failed(m.dos_name, stamp.fault(),
                    base_name(m.dos_name) + " cannot be read (" + stamp.fault().error +
                        "): nothing was saved");
    }
    if (*stamp) {
      return refused(SaveOutcome::kChanged, m.dos_name,
                     base_name(m.dos_name) + " is there already: nothing was saved");
    }
  }
  for (const NewFileBytes& m : made) {
    if (auto fault = files.try_replace(m.dos_name, m.bytes)) {
      return failed(m.dos_name, *fault,
                    base_name(m.dos_name) + " cannot be written (" + fault->error + ")");
    }
  }
  if (auto unflushed = flush_folder(files, made.front().dos_name)) return *unflushed;
  SaveResult r;
  r.dos_name = made.front().dos_name;
  r.message = "Saved " + std::to_string(made.size()) + " files";
  return r;
}

}  // namespace crew
