#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "history/entry.h"
#include "history/lock_file.h"
#include "platform/files.h"

namespace crew {

// Locks of data files taken with their record: a lock taken from another
// holder, a gone process of this host or another's quiet lock that the user
// chose to take over, is an entry of the workplace's history of its own. Such
// an entry changes no data file: its `file` is empty, and its facts say
// which file's lock it was ("file", "lock") and whose ("held by", "login",
// "name", "host", "pid", "program", "doing", "since", "last sign of life").

// The causes of the two entries.
inline constexpr std::string_view kStaleLockCause = "stale lock taken over";
inline constexpr std::string_view kLockTakenOverCause = "lock taken over";

// A lock taken, and whether its taking over was recorded.
struct RecordedLock {
  LockResult lock;
  // The entry recorded (0 when none was needed or it could not be made).
  std::int64_t entry = 0;
  // The history could not be written: the lock is taken all the same (a save
  // that follows refuses without its record).
  std::optional<FileFault> not_recorded;
};

// take_lock; a stale lock of this host that it took over is recorded.
RecordedLock take_lock_recorded(Files& files, std::string_view data_file, std::string_view doing);

// take_lock_waiting, recorded as take_lock_recorded.
RecordedLock take_lock_waiting_recorded(Files& files, std::string_view data_file,
                                        std::string_view doing, int wait_ms);

// take_over, for a lock the user chose to take over; recorded when taken.
RecordedLock take_over_recorded(Files& files, std::string_view data_file, std::string_view doing,
                                const LockHolder& holder);

// True when `holder`'s lock has shown no sign of life for kQuietSeconds at
// `now` (seconds since the epoch), so that it may be taken over.
bool lock_is_quiet(const LockHolder& holder, std::int64_t now);

// Who holds a lock, in a few words for a line: "Rick Roe (rroe) on OFFICE-2",
// "rroe on OFFICE-2", "a holder its lock file does not name".
std::string holder_words(const LockHolder& holder);

// What a line says of a lock taken over (`r.lock.stale`): "Took over the
// lock of rroe on OFFICE-2 (history entry 12)", "Took over the lock an ended
// program of rroe on OFFICE-1 left (...)", or that the history could not
// record it; empty when no lock was taken over.
std::string taken_over_text(const RecordedLock& r);

// The data file an entry concerns: its `file`, or for an entry that changes
// none the file its facts name ("" when neither does).
std::string entry_file(const HistoryEntry& entry);

}  // namespace crew
