/*
 * Makes, reads and removes the files by which processes tell each other that a data file is in
 * use. take_lock tries to create the lock file and, where one exists, reads it with lock_holder to
 * choose between sharing it, reporting its holder and replacing it. A HeldLock then stands for the
 * lock, and the one that owns it keeps a heartbeat thread running and removes the file when
 * destroyed. The set in owned_locks tells a lock still held here from a leftover of this process.
 */
#include "history/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "data/file_names.h"
#include "platform/posix/process_facts.h"

namespace crew {

namespace {

using json = nlohmann::ordered_json;

// The lock files this process holds, by their host path (or DOS name where
// there is none): a lock file of this process that no HeldLock holds is one
// a failed removal left, and is taken as this process's own again.
std::set<std::string>& owned_locks() {
  static std::set<std::string> owned;
  return owned;
}

// Insertion, lookup and erasure in owned_locks all go through this key, so two spellings of a name
// that lead to one host path count as one lock.
std::string key_of_lock(Files& files, const std::string& name) {
  auto path = files.try_host_path(name);
  return path ? *path : name;
}

std::string lock_content(const Author& a, std::string_view doing) {
  json j;
  j["login"] = a.login;
  j["name"] = a.name;
  j["host"] = a.host;
  j["pid"] = this_process_id();
  // A start that cannot be read is written as 0; is_this_process falls back to the same 0, so the
  // process still recognises its own lock.
  j["started"] = process_start(this_process_id()).value_or(0);
  j["program"] = a.program;
  j["version"] = a.version;
  j["doing"] = std::string(doing);
  j["since"] = seconds_now();
  return j.dump() + "\n";
}

// Login, host and pid must be present, while other missing fields get defaults. A field of the
// wrong type throws as well and makes the holder unknown.
LockHolder holder_of(const std::string& content, std::int64_t touched) {
  LockHolder h;
  h.touched = touched;
  try {
    const json j = json::parse(content);
    h.author.login = j.at("login").get<std::string>();
    h.author.name = j.value("name", "");
    h.author.host = j.at("host").get<std::string>();
    h.author.program = j.value("program", "");
    h.author.version = j.value("version", "");
    h.pid = j.at("pid").get<std::int64_t>();
    h.started = j.value("started", std::int64_t{0});
    h.doing = j.value("doing", "");
    h.since = j.value("since", std::int64_t{0});
  } catch (const json::exception&) {
    // The exception may come after some fields were filled, so the holder is reset as a whole and
    // only the touch time is kept.
    h = LockHolder{};
    h.touched = touched;
    h.known = false;
  }
  return h;
}

std::string clock_text(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[8];
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

}  // namespace

// 3599 seconds give "59 minutes" and 3600 give "1 hour". Hours run on to 47, so days start at 2
// and need no singular.
std::string duration_text(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t minutes = seconds / 60;
  if (minutes < 60) return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
  const std::int64_t hours = minutes / 60;
  if (hours < 48) return std::to_string(hours) + (hours == 1 ? " hour" : " hours");
  return std::to_string(hours / 24) + " days";
}

// Touches the lock file every kTouchSeconds on a thread of its own, by its
// host path alone (the thread uses no Files).
struct HeldLock::Heartbeat {
  explicit Heartbeat(std::string lock_path)
      : path(std::move(lock_path)), thread([this] { run(); }) {}
  ~Heartbeat() {
    {
      // Set under the mutex, so that the thread cannot test the flag, miss the change and then
      // sleep through the notification.
      std::lock_guard<std::mutex> guard(mutex);
      stopping = true;
    }
    woken.notify_all();
    thread.join();
  }
  void run() {
    std::unique_lock<std::mutex> guard(mutex);
    // wait_for returns the predicate's value: false after a full interval, which leads to a touch,
    // and true once stopping is set, which ends the loop.
    while (
        !woken.wait_for(guard, std::chrono::seconds(kTouchSeconds), [this] { return stopping; })) {
      ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    }
  }
  std::string path;
  std::mutex mutex;
  std::condition_variable woken;
  bool stopping = false;
  // Declared last because members are initialised in order of declaration: run() uses the path,
  // mutex, condition and flag as soon as the thread starts.
  std::thread thread;
};

HeldLock::HeldLock(Files& files, std::string lock_name, bool owned)
    : files_(files), name_(std::move(lock_name)), owned_(owned) {
  if (!owned_) return;
  owned_locks().insert(key_of_lock(files_, name_));
  struct stat st {};
  // The heartbeat needs a real file on the host; without one the lock is held with no thread.
  if (auto path = files_.try_host_path(name_); path && ::stat(path->c_str(), &st) == 0) {
    heartbeat_ = std::make_unique<Heartbeat>(*path);
  }
}

HeldLock::~HeldLock() {
  // Stopped before the file is given up, or the thread could go on touching a lock that another
  // process has since made at the same path.
  heartbeat_.reset();
  if (!owned_) return;
  // Erased before the removal is tried: if that fails, take_lock finds the name absent from the
  // set and makes the next HeldLock the owner.
  owned_locks().erase(key_of_lock(files_, name_));
  // Only this process's lock is removed: one taken over meanwhile stays. One
  // that cannot be read is taken to be still this process's.
  auto holder = lock_holder(files_, name_);
  if (!holder || (*holder && is_this_process(**holder))) files_.try_remove(name_);
}

bool is_this_process(const LockHolder& h) {
  return h.known && h.author.host == this_author().host && h.pid == this_process_id() &&
         h.started == process_start(this_process_id()).value_or(0);
}

// Process ids mean something only on their own host, so another host's lock is never stale here.
// With a recorded start of 77, the lock is stale if the id has no process or one that started at
// 90.
bool is_stale(const LockHolder& h) {
  if (!h.known || h.author.host != this_author().host) return false;
  const std::optional<std::int64_t> started = process_start(h.pid);
  return !started || *started != h.started;
}

Result<std::optional<LockHolder>, FileFault> lock_holder(Files& files, std::string_view data_file) {
  // A lock's own name (FOO.LCK) is its own lock name.
  const std::string name = lock_name(data_file);
  auto read = files.try_read_stamped(name);
  if (!read) return read.fault();
  if (!*read) return std::optional<LockHolder>();
  // The stamp counts nanoseconds, the holder's times whole seconds.
  const std::int64_t touched = (*read)->stamp.modified / 1000000000;
  return std::optional<LockHolder>(holder_of((*read)->bytes, touched));
}

LockResult take_lock(Files& files, std::string_view data_file, std::string_view doing) {
  const std::string name = lock_name(data_file);
  LockResult r;
  // A further round comes only after the file was found gone or a stale one was removed. A stale
  // lock usually takes two rounds: remove, then create.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::optional<FileFault> made =
        files.try_create_new(name, lock_content(this_author(), doing));
    if (!made) {
      r.held = std::make_unique<HeldLock>(files, name, true);
      return r;
    }
    if (made->error != "File already exists") {
      r.fault = *made;
      return r;
    }
    auto holder = lock_holder(files, name);
    if (!holder) {
      r.fault = holder.fault();
      return r;
    }
    if (!*holder) continue;  // given back meanwhile: try again
    if (is_this_process(**holder)) {
      // Held again while this process holds it; or left by a removal that
      // failed, and this process's own again.
      const bool held = owned_locks().contains(key_of_lock(files, name));
      // A second holder does not own the lock, so its end leaves the file in place. The file is
      // not rewritten: it keeps the first holder's `doing` and `since`.
      r.held = std::make_unique<HeldLock>(files, name, !held);
      return r;
    }
    // A holder that cannot be read also ends here, since is_stale is false for it.
    if (!is_stale(**holder)) {
      r.holder = **holder;
      return r;
    }
    // A lock this host's gone process left: taken over.
    r.stale = **holder;
    if (auto removed = files.try_remove(name)) {
      r.fault = *removed;
      return r;
    }
  }
  r.fault = FileFault{"File already open", name};
  return r;
}

// Tries at least once, even with a wait of 0, and repeats only while another holder is reported; a
// fault returns at once. With 50 ms and quick attempts, tries fall at about 0, 20, 40 and 60 ms.
LockResult take_lock_waiting(Files& files, std::string_view data_file, std::string_view doing,
                             int wait_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    LockResult r = take_lock(files, data_file, doing);
    if (!r.holder || std::chrono::steady_clock::now() >= deadline) return r;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Does not check kQuietSeconds itself: the caller must have done so.
LockResult take_over(Files& files, std::string_view data_file, std::string_view doing,
                     const LockHolder& holder) {
  const std::string name = lock_name(data_file);
  auto now = lock_holder(files, name);
  if (!now) return LockResult{nullptr, std::nullopt, std::nullopt, now.fault()};
  if (*now) {
    const LockHolder& h = **now;
    // `since` tells apart two locks taken one after the other by the same process.
    const bool same = h.known == holder.known && h.pid == holder.pid &&
                      h.started == holder.started && h.author == holder.author &&
                      h.since == holder.since;
    if (!same) return LockResult{nullptr, h, std::nullopt, std::nullopt};
    if (auto removed = files.try_remove(name)) {
      return LockResult{nullptr, std::nullopt, std::nullopt, *removed};
    }
  }
  // Another process may create its lock first after the removal; the result then names that holder
  // and `held` stays empty.
  LockResult r = take_lock(files, data_file, doing);
  if (r.held) r.stale = holder;
  return r;
}

std::string holder_text(std::string_view data_file, const LockHolder& h, std::int64_t now) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
  // name.
  const std::string file = display_name(data_file.substr(data_file.find_last_of(":\\/") + 1));
  if (!h.known) {
    return file + " is locked by a holder its lock file " + std::string(lock_name(file)) +
           " does not name";
  }
  const std::string who =
      h.author.name.empty() ? h.author.login : h.author.name + " (" + h.author.login + ")";
  return file + " is being " + (h.doing.empty() ? "used" : h.doing) + " by " + who + " on " +
         h.author.host + " since " + clock_text(h.since) + " (" + duration_text(now - h.since) +
         ")";
}

}  // namespace crew
