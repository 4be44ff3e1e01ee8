/*
 * Reads a data file together with its stamp and later replaces it only if the disk still holds
 * that same file. The KeptFile filled by read_kept_file is what save_kept_file compares with a
 * second reading made under the folder's lock. The old bytes go to a backup before the
 * replacement, and a successful save updates the KeptFile for the next one.
 */
#include "save/kept_file.h"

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

std::string why(const FileFault& f) { return f.error; }

}  // namespace

Result<KeptFile, FileFault> read_kept_file(Files& files, std::string_view dos_name) {
  KeptFile kept;
  kept.dos_name = std::string(dos_name);
  for (int attempt = 0;; ++attempt) {
    auto before = files.try_stamp(dos_name);
    if (!before) return before.fault();
    auto bytes = files.try_read(dos_name);
    if (!bytes) return bytes.fault();
    auto after = files.try_stamp(dos_name);
    if (!after) return after.fault();
    // Equal stamps mean no change was seen during the reading. The count runs from 0 to 2, so the
    // loop ends after at most three readings even if the file keeps changing.
    if (*before == *after || attempt == 2) {
      kept.stamp = *after;
      kept.bytes = std::move(*bytes);
      // The file may have been missing at the reading but there for the last stamp. Both fields
      // must then say that there was no file, or a later comparison would see a difference.
      if (!kept.bytes) kept.stamp.reset();
      return kept;
    }
  }
}

std::string backup_name(std::string_view dos_name) {
  // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, the start of the
  // name. Searching for the dot from there skips dots in folders: "B:DATA.OLD\FORCE" gives
  // "B:DATA.OLD\FORCE.BAK".
  const std::size_t name_start = dos_name.find_last_of(":\\/") + 1;
  const std::size_t dot = dos_name.find('.', name_start);
  return std::string(dos_name.substr(0, dot)) + ".BAK";
}

SaveResult save_kept_file(Files& files, KeptFile& kept, std::string_view bytes) {
  const std::string name = base_name(kept.dos_name);
  auto lock = files.try_lock_folder(kept.dos_name);
  if (!lock) {
    // Only this error text means that another program is saving; other lock faults are reported as
    // failures.
    if (lock.fault().error == "File already open") {
      return {SaveOutcome::kLocked,
              "Another program is saving in this folder: nothing was saved, try again"};
    }
    return {SaveOutcome::kFailed,
            "The folder cannot be locked (" + why(lock.fault()) + "): nothing was saved"};
  }
  // Read again after the lock is taken; checking earlier would let another program save between
  // the check and the replacement.
  auto now = read_kept_file(files, kept.dos_name);
  if (!now) {
    return {SaveOutcome::kFailed,
            name + " cannot be read (" + why(now.fault()) + "): nothing was saved"};
  }
  if (now->bytes != kept.bytes || now->stamp != kept.stamp) {
    return {SaveOutcome::kChanged,
            name + " was changed by another program since it was read: nothing was saved"};
  }
  std::string message = "Saved " + name;
  if (kept.bytes) {
    const std::string backup = backup_name(kept.dos_name);
    // A copy with the file's own permissions: a private file keeps a private backup.
    if (auto fault = files.try_copy(kept.dos_name, backup)) {
      return {SaveOutcome::kFailed,
              base_name(backup) + " cannot be written (" + why(*fault) + "): nothing was saved"};
    }
    message += " (the old one is " + base_name(backup) + ")";
  }
  if (auto fault = files.try_replace(kept.dos_name, bytes)) {
    return {SaveOutcome::kFailed,
            name + " cannot be written (" + why(*fault) + "): the old file is whole"};
  }
  kept.bytes = std::string(bytes);
  auto stamp = files.try_stamp(kept.dos_name);
  kept.stamp = stamp ? *stamp : std::nullopt;
  return {SaveOutcome::kSaved, message};
}

}  // namespace crew
