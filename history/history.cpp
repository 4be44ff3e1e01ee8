#include "history/history.h"

#include <algorithm>

#include "data/file_names.h"
#include "history/lock_file.h"
#include "history/sha256.h"
#include "platform/dos_name.h"
#include "platform/posix/process_facts.h"

namespace crew {

namespace {

// How long a writer waits for another's entry to be appended.
constexpr int kLockWaitMs = 5000;
// How much of the log's end is read for its last entry.
constexpr std::size_t kTail = 65536;

std::string without_backslash(const std::string& folder) {
  return folder.empty() ? folder : folder.substr(0, folder.size() - 1);
}

// The last complete line of `text` (which ends with a line end) and where it
// starts; the whole text when it holds one line.
std::string_view last_line(std::string_view text) {
  if (text.empty()) return {};
  const std::size_t end = text.size() - 1;  // the line end
  const std::size_t before = end == 0 ? std::string_view::npos : text.rfind('\n', end - 1);
  const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
  return text.substr(start, end - start);
}

// A log that cannot be reached because its folder is not there yet is a log
// that holds nothing.
bool no_folder_yet(const FileFault& f) { return f.error == "Path not found"; }

}  // namespace

History::History(Files& files, std::string_view data_file)
    : files_(files), folder_(history_folder(data_file)) {}

std::string History::kept_name(const std::string& hash) const {
  return folder_ + "KEPT\\" + hash.substr(0, 2) + "\\" + hash;
}

Result<std::string, FileFault> History::keep(std::string_view bytes) {
  std::string hash = sha256_hex(bytes);
  const std::string name = kept_name(hash);
  if (files_.exists(name)) return hash;
  const std::string kept_folder = folder_ + "KEPT";
  if (auto f = files_.try_make_folder(without_backslash(folder_))) return *f;
  if (auto f = files_.try_make_folder(kept_folder)) return *f;
  if (auto f = files_.try_make_folder(kept_folder + "\\" + hash.substr(0, 2))) return *f;
  if (auto f = files_.try_replace(name, bytes)) return *f;
  return hash;
}

Result<std::optional<std::string>, FileFault> History::kept(const std::string& hash) {
  // A name that is no SHA-256 (a log edited by hand) names no state.
  if (hash.size() != 64 || hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return std::optional<std::string>();
  }
  auto bytes = files_.try_read(kept_name(hash));
  if (!bytes && no_folder_yet(bytes.fault())) return std::optional<std::string>();
  return bytes;
}

Result<HistoryEntry, FileFault> History::append(HistoryEntry entry) {
  if (auto f = files_.try_make_folder(without_backslash(folder_))) return *f;
  const std::string log = log_name();
  LockResult lock = take_lock_waiting(files_, log, "recorded", kLockWaitMs);
  if (lock.fault) return *lock.fault;
  if (!lock.held) {
    return FileFault{"File already open", log,
                     lock.holder ? holder_text(log, *lock.holder, seconds_now()) : ""};
  }
  // The end of the log: its last complete entry, and any tail a crash left.
  auto end = files_.try_read_tail(log, kTail);
  if (!end) return end.fault();
  std::string tail = *end ? (*end)->bytes : std::string();
  const std::int64_t size = *end ? (*end)->length : 0;
  std::size_t last_end = tail.rfind('\n');
  const std::int64_t torn = last_end == std::string::npos
                                ? static_cast<std::int64_t>(tail.size())
                                : static_cast<std::int64_t>(tail.size() - last_end - 1);
  // A last line longer than what was read, or a tail to take off: the whole.
  const bool partial = static_cast<std::int64_t>(tail.size()) < size;
  const bool one_line = last_end == std::string::npos || last_end == 0 ||
                        tail.rfind('\n', last_end - 1) == std::string::npos;
  std::string whole;
  if (partial && (torn > 0 || one_line)) {
    auto read = files_.try_read(log);
    if (!read) return read.fault();
    whole = read->value_or("");
    tail = whole;
  } else if (torn > 0) {
    whole = tail;
  }
  std::string good = torn > 0 ? tail.substr(0, tail.size() - static_cast<std::size_t>(torn)) : tail;
  HistoryEntry last;
  if (auto parsed = parse_entry_line(last_line(good))) last = parsed->entry;
  const auto append_one = [&](HistoryEntry e) -> Result<HistoryEntry, FileFault> {
    e.seq = last.seq + 1;
    e.time = local_time_text(seconds_now());
    e.author = this_author();
    e.prev = last.hash;
    const std::string line = entry_line(e);
    if (auto f = files_.try_append(log, line)) return *f;
    last = e;
    return e;
  };
  if (torn > 0) {
    // The entry a crash cut short is taken off, and the repair said.
    if (auto f = files_.try_replace(
            log, whole.substr(0, whole.size() - static_cast<std::size_t>(torn)))) {
      return *f;
    }
    HistoryEntry repair;
    repair.cause = "repair";
    repair.facts["repair"] = std::to_string(torn) +
                             " bytes of an entry that was cut short were taken off the end of the "
                             "log";
    auto made = append_one(std::move(repair));
    if (!made) return made.fault();
  }
  return append_one(std::move(entry));
}

namespace {

// Checks the lines of `text` (the log after `from`) as entries chained on
// from `from`, into `r`: the entries that hold, the first damage, the torn
// tail, the end.
void check_lines(std::string_view text, const History::Mark& from, History::Read& r) {
  r.end = from;
  std::size_t at = 0;
  std::int64_t line_number = from.lines;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      r.torn_bytes = static_cast<std::int64_t>(text.size() - at);
      break;
    }
    ++line_number;
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (!r.damage.empty()) continue;
    const std::optional<ParsedEntry> p = parse_entry_line(line);
    std::string wrong;
    if (!p) {
      wrong = "it is not an entry";
    } else if (!p->hash_holds) {
      wrong = "its hash is not its content's: it was changed";
    } else if (p->entry.prev != r.end.hash) {
      wrong = "it does not follow the entry before it: one was taken out, put in or moved";
    } else if (p->entry.seq != r.end.seq + 1) {
      wrong = "its number is " + std::to_string(p->entry.seq) + ", not " +
              std::to_string(r.end.seq + 1);
    }
    if (!wrong.empty()) {
      r.damaged_at = line_number;
      r.damage = "line " + std::to_string(line_number) +
                 (p ? " (entry " + std::to_string(p->entry.seq) + ")" : "") + ": " + wrong;
      continue;
    }
    r.end = {from.bytes + static_cast<std::int64_t>(at), line_number, p->entry.seq, p->entry.hash};
    r.entries.push_back(p->entry);
  }
}

}  // namespace

Result<History::Read, FileFault> History::read() {
  auto bytes = files_.try_read(log_name());
  if (!bytes && no_folder_yet(bytes.fault())) return Read{};
  if (!bytes) return bytes.fault();
  Read r;
  check_lines(bytes->value_or(""), Mark{}, r);
  return r;
}

Result<History::Read, FileFault> History::read_after(const Mark& from) {
  // The bytes after the mark: the log's last (length - mark) bytes, asked
  // for again when it grew while it was read.
  std::size_t want = 4096;
  for (;;) {
    auto end = files_.try_read_tail(log_name(), want);
    if (!end && no_folder_yet(end.fault())) return from.bytes == 0 ? Read{} : read();
    if (!end) return end.fault();
    if (!*end) return from.bytes == 0 ? Read{} : read();
    const std::int64_t length = (*end)->length;
    if (length < from.bytes) return read();
    const auto after = static_cast<std::size_t>(length - from.bytes);
    if ((*end)->bytes.size() < after) {
      want = after;
      continue;
    }
    Read r;
    r.from_start = false;
    check_lines(std::string_view((*end)->bytes).substr((*end)->bytes.size() - after), from, r);
    return r;
  }
}

Result<History::Read, FileFault> History::read_from_last(
    const std::function<bool(const HistoryEntry&)>& wanted) {
  for (std::size_t window = kTail;; window *= 8) {
    auto end = files_.try_read_tail(log_name(), window);
    if (!end && no_folder_yet(end.fault())) return Read{};
    if (!end) return end.fault();
    if (!*end) return Read{};
    const std::string_view text = (*end)->bytes;
    const std::int64_t length = (*end)->length;
    const bool whole = static_cast<std::int64_t>(text.size()) >= length;
    const std::int64_t start = length - static_cast<std::int64_t>(text.size());
    std::string_view rest =
        text.substr(0, text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1);
    while (!rest.empty()) {
      const std::string_view line = last_line(rest);
      rest.remove_suffix(line.size() + 1);
      if (!whole && rest.empty()) break;  // maybe the end of a line cut by the window
      const std::optional<ParsedEntry> p = parse_entry_line(line);
      if (!p || !p->hash_holds || !wanted(p->entry)) continue;
      Read r;
      r.from_start = false;
      const std::size_t after = rest.size() + line.size() + 1;
      check_lines(text.substr(after),
                  Mark{start + static_cast<std::int64_t>(after), 0, p->entry.seq, p->entry.hash},
                  r);
      r.entries.insert(r.entries.begin(), p->entry);
      return r;
    }
    if (whole) return Read{};
  }
}

Result<std::optional<std::string>, FileFault> History::last_state(std::string_view file) {
  auto last = last_change(file);
  if (!last) return last.fault();
  if (!*last) return std::optional<std::string>();
  return std::optional<std::string>((*last)->new_hash);
}

Result<std::optional<HistoryEntry>, FileFault> History::last_change(std::string_view file) {
  auto last = last_changes({std::string(file)});
  if (!last) return last.fault();
  return std::move(last->front());
}

Result<std::vector<std::optional<HistoryEntry>>, FileFault> History::last_changes(
    const std::vector<std::string>& files) {
  // Each file by its own name, with the entries a later one says did not
  // reach it.
  struct Wanted {
    std::string own;
    std::vector<std::string> not_made;
  };
  std::vector<Wanted> wanted;
  for (const std::string& file : files) {
    const DosName parsed = parse_dos_name(file);
    wanted.push_back({parsed.components.empty() ? file : parsed.components.back(), {}});
  }
  std::vector<std::optional<HistoryEntry>> found(files.size());
  // From the end of the log, in windows that grow until every file is found
  // or the whole log is read; each line parsed once a window.
  for (std::size_t window = kTail;; window *= 8) {
    auto end = files_.try_read_tail(log_name(), window);
    if (!end && no_folder_yet(end.fault())) return found;
    if (!end) return end.fault();
    if (!*end) return found;
    std::string_view text = (*end)->bytes;
    const bool whole = static_cast<std::int64_t>(text.size()) >= (*end)->length;
    if (!text.empty() && text.back() != '\n')
      text.remove_suffix(text.size() - text.rfind('\n') - 1);
    for (Wanted& w : wanted) w.not_made.clear();
    std::fill(found.begin(), found.end(), std::nullopt);
    std::size_t open = files.size();
    while (!text.empty() && open > 0) {
      const std::string_view line = last_line(text);
      text.remove_suffix(line.size() + 1);
      if (!whole && text.empty()) break;  // maybe the end of a line cut by the window
      const std::optional<ParsedEntry> p = parse_entry_line(line);
      if (!p) continue;
      const HistoryEntry& e = p->entry;
      if (e.file.empty()) continue;
      for (std::size_t i = 0; i < wanted.size(); ++i) {
        Wanted& w = wanted[i];
        if (found[i] || !same_name_ignoring_case(e.file, w.own)) continue;
        if (e.cause == "save not made") {
          if (auto it = e.facts.find("entry"); it != e.facts.end())
            w.not_made.push_back(it->second);
          continue;
        }
        if (std::find(w.not_made.begin(), w.not_made.end(), std::to_string(e.seq)) !=
            w.not_made.end()) {
          continue;
        }
        found[i] = e;
        --open;
      }
    }
    if (open == 0 || whole) return found;
  }
}

Result<bool, FileFault> History::empty() {
  auto end = files_.try_read_tail(log_name(), 1);
  if (!end && no_folder_yet(end.fault())) return true;
  if (!end) return end.fault();
  return !*end || (*end)->length == 0;
}

}  // namespace crew
