/*
 * Takes locks on data files and, when a lock was taken from another holder, records that through
 * record_event. The three public takers differ in how they get the lock and in the cause they
 * give; `recorded` handles their results alike. The lock comes first and its record second, so a
 * failed record leaves the lock held and is reported in `not_recorded`.
 */
#include "save/lock_record.h"

#include "data/file_names.h"
#include "platform/posix/process_facts.h"
#include "save/history_record.h"

namespace crew {

namespace {

// Records that `holder`'s lock of `data_file` was taken over, for `cause`.
void record_taken(RecordedLock& r, Files& files, std::string_view data_file,
                  const LockHolder& holder, std::string_view cause) {
  const std::int64_t now = seconds_now();
  HistoryEntry e;
  e.cause = std::string(cause);
  e.facts["file"] = own_name(data_file);
  e.facts["lock"] = own_name(lock_name(data_file));
  e.facts["held by"] = holder_text(data_file, holder, now);
  // Of a holder that the lock file does not name, only the file, the lock, the description and the
  // last sign of life are recorded.
  if (holder.known) {
    e.facts["login"] = holder.author.login;
    e.facts["name"] = holder.author.name;
    e.facts["host"] = holder.author.host;
    e.facts["pid"] = std::to_string(holder.pid);
    e.facts["program"] = holder.author.program;
    e.facts["doing"] = holder.doing;
    e.facts["since"] = local_time_text(holder.since);
  }
  e.facts["last sign of life"] = local_time_text(holder.touched);
  auto made = record_event(files, data_file, std::move(e));
  if (made) {
    r.entry = made->seq;
  } else {
    r.not_recorded = made.fault();
  }
}

RecordedLock recorded(LockResult lock, Files& files, std::string_view data_file,
                      std::string_view cause) {
  RecordedLock r;
  r.lock = std::move(lock);
  // Both conditions count: a lock that was free has no earlier holder to record, and one that was
  // not obtained was not taken over.
  if (r.lock.held && r.lock.stale) record_taken(r, files, data_file, *r.lock.stale, cause);
  return r;
}

}  // namespace

RecordedLock take_lock_recorded(Files& files, std::string_view data_file, std::string_view doing) {
  return recorded(take_lock(files, data_file, doing), files, data_file, kStaleLockCause);
}

RecordedLock take_lock_waiting_recorded(Files& files, std::string_view data_file,
                                        std::string_view doing, int wait_ms) {
  return recorded(take_lock_waiting(files, data_file, doing, wait_ms), files, data_file,
                  kStaleLockCause);
}

RecordedLock take_over_recorded(Files& files, std::string_view data_file, std::string_view doing,
                                const LockHolder& holder) {
  return recorded(take_over(files, data_file, doing, holder), files, data_file,
                  kLockTakenOverCause);
}

std::string holder_words(const LockHolder& holder) {
  if (!holder.known) return "a holder its lock file does not name";
  const Author& a = holder.author;
  return (a.name.empty() ? a.login : a.name + " (" + a.login + ")") + " on " + a.host;
}

std::string taken_over_text(const RecordedLock& r) {
  if (!r.lock.stale) return "";
  const LockHolder& h = *r.lock.stale;
  const std::string who = h.known ? h.author.login + " on " + h.author.host : "an unknown holder";
  // Staleness is worked out again when the text is made. A holder that is not stale, such as
  // another host's quiet one, gets the plainer wording, because its program is not known to have
  // ended.
  const std::string said = h.known && is_stale(h)
                               ? "Took over the lock an ended program of " + who + " left"
                               : "Took over the lock of " + who;
  if (r.not_recorded) {
    return said + "; the history cannot be written (" + r.not_recorded->error + ")";
  }
  return said + " (history entry " + std::to_string(r.entry) + ")";
}

bool lock_is_quiet(const LockHolder& holder, std::int64_t now) {
  // The limit itself counts as quiet. A last sign of life later than `now` gives a negative
  // difference, so the lock is not quiet.
  return now - holder.touched >= kQuietSeconds;
}

std::string entry_file(const HistoryEntry& entry) {
  // Entries for locks taken over leave `file` empty so as not to count as changes of that file;
  // the name is then found among the facts.
  if (!entry.file.empty()) return entry.file;
  const auto it = entry.facts.find("file");
  return it == entry.facts.end() ? std::string() : it->second;
}

}  // namespace crew
