#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "history/author.h"
#include "platform/files.h"

namespace crew {

// A lock file that says who holds a data file: NAME.LCK beside it
// (data/file_names.h lock_name), one line of JSON with the holder's login and
// full name, host, process id and start, program, what it is doing with the
// file and since when. It is made whole at once (Files::try_create_new, which
// holds on NFS), and while it is held its time of change is touched every
// minute, the holder's sign of life. A lock of this host whose process is
// gone (or is another process under the same id) is stale and may be taken
// over; a lock of another host is never taken without asking.

struct LockHolder {
  Author author;
  std::int64_t pid = 0;
  std::int64_t started = 0;  // the process's start (process_facts.h)
  std::string doing;         // "edited", "imported", "saved" ...
  std::int64_t since = 0;    // seconds since the epoch
  // Seconds since the epoch of the last sign of life (the lock file's time of
  // change).
  std::int64_t touched = 0;
  // False for a lock file whose content cannot be read as a lock's: held by
  // an unknown holder.
  bool known = true;
};

// A time gone by as a person says it: "1 minute", "12 minutes", "3 hours",
// "4 days" (whole units, rounded down; a negative one is "0 minutes").
std::string duration_text(std::int64_t seconds);

// How long a lock of another host must show no sign of life before it may be
// taken over (after a typed confirmation).
inline constexpr std::int64_t kQuietSeconds = 10 * 60;
// How often a held lock is touched.
inline constexpr int kTouchSeconds = 60;

// A lock this process holds; given back (its file removed, when it is still
// this process's) when destroyed.
class HeldLock {
 public:
  HeldLock(Files& files, std::string lock_name, bool owned);
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock();

  const std::string& name() const { return name_; }

 private:
  struct Heartbeat;
  Files& files_;
  std::string name_;
  bool owned_;
  std::unique_ptr<Heartbeat> heartbeat_;
};

// What taking a lock gave.
struct LockResult {
  std::unique_ptr<HeldLock> held;    // taken (or held by this process already)
  std::optional<LockHolder> holder;  // held by another: by whom
  std::optional<LockHolder> stale;   // a stale lock of this host that was taken over
  std::optional<FileFault> fault;    // the lock file could not be made or read
};

// Takes the lock of the named data file for `doing` (what the holder does,
// for others to read). A lock held by this process already is held again
// (and stays until the first holder gives it back); a stale one of this host
// is taken over.
LockResult take_lock(Files& files, std::string_view data_file, std::string_view doing);

// The same, trying again while another holds it, up to `wait_ms`.
LockResult take_lock_waiting(Files& files, std::string_view data_file, std::string_view doing,
                             int wait_ms);

// Takes over the lock that `holder` holds (as lock_holder found it), when it
// still is that holder's: for a lock of another host that has been quiet for
// kQuietSeconds, after the user confirmed it.
LockResult take_over(Files& files, std::string_view data_file, std::string_view doing,
                     const LockHolder& holder);

// Who holds the named data file's lock; nullopt when nobody does.
Result<std::optional<LockHolder>, FileFault> lock_holder(Files& files, std::string_view data_file);

// True when the holder is this process.
bool is_this_process(const LockHolder& holder);
// True when the holder is a process of this host that is gone (or another
// process under its id).
bool is_stale(const LockHolder& holder);

// "EMPLFILE.INF is being edited by Jane Doe (jdoe) on OFFICE-2 since 14:05
// (12 minutes)", in UTF-8, at `now` (seconds since the epoch); for a lock file of
// unknown form "EMPLFILE.INF is locked by a holder its lock file EMPLFILE.LCK
// does not name".
std::string holder_text(std::string_view data_file, const LockHolder& holder, std::int64_t now);

}  // namespace crew
