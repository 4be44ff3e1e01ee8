#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/entry.h"
#include "platform/files.h"

namespace crew {

// The history of the data files of one folder, in HISTORY beside them
// (data/file_names.h history_folder): LOG.JSONL, the entries one a line,
// each with the hash of the one before it and its own, appended and never
// rewritten but for a tail a crash cut short; and KEPT, the bytes of every
// state of a data file that an entry names, each under its SHA-256 in a
// folder named by the hash's first two digits (KEPT\3f\3f5a...), so that
// nothing is kept twice, every earlier state can be had back, and no folder
// grows so large that finding a name in it (regardless of letter case, as
// the file system's names are found) costs more with every state kept.
class History {
 public:
  // The history beside `data_file` (a DOS name: "EMPLFILE.INF",
  // "B:DATA\FORCE.INF").
  History(Files& files, std::string_view data_file);

  const std::string& folder() const { return folder_; }
  std::string log_name() const { return folder_ + "LOG.JSONL"; }
  // The DOS name the bytes of the state `hash` are kept under.
  std::string kept_name(const std::string& hash) const;

  // Keeps `bytes` under their hash (written once); the hash.
  Result<std::string, FileFault> keep(std::string_view bytes);
  // The bytes kept under `hash`; nullopt when none are.
  Result<std::optional<std::string>, FileFault> kept(const std::string& hash);

  // Appends the entry, with its number, time, author, the hash of the entry
  // before it and its own: under the history's own lock (LOG.LCK, waited for
  // a few seconds), so that entries of two writers never interleave. A tail
  // that a crash cut short is taken off first, and the repair recorded. The
  // entry as it was written.
  Result<HistoryEntry, FileFault> append(HistoryEntry entry);

  // Where a reading of the log stopped: after `bytes` bytes of complete
  // lines, `lines` of them, the last entry that holds numbered `seq` with
  // the hash `hash`. A reading that met a damage stops before it.
  struct Mark {
    std::int64_t bytes = 0;
    std::int64_t lines = 0;
    std::int64_t seq = 0;
    std::string hash;
    bool operator==(const Mark&) const = default;
  };

  // The log read whole.
  struct Read {
    std::vector<HistoryEntry> entries;  // the entries up to the first that does not hold
    // The first entry that does not hold, in a line for the user ("entry 17:
    // its hash is not its content's"); empty when the chain holds.
    std::string damage;
    std::int64_t damaged_at = 0;  // the line of the damage, from 1; 0 for none
    std::int64_t torn_bytes = 0;  // bytes after the last complete line
    Mark end;                     // where the entries that hold end
    // read_after: the log was read from its start, the mark given being no
    // longer the end of its beginning (the log is shorter than it).
    bool from_start = true;
  };
  Result<Read, FileFault> read();
  // The entries appended after `from` (a Read's end), read from the end of
  // the log and chained on from `from`'s entry, so that a reader who keeps
  // up reads only what is new; a log shorter than `from` is read whole.
  // The damage, if any, of the part read.
  Result<Read, FileFault> read_after(const Mark& from);

  // The last entry that holds and that `wanted` accepts, followed by the
  // entries after it chained on from it (up to a damage, told as read()
  // tells it): read from the end of the log, in windows that grow until the
  // entry is found or the whole log is read, so that a recent entry costs
  // the same however long the log. No entries when none is accepted. The
  // entries before the one found are not checked (verify does that).
  Result<Read, FileFault> read_from_last(const std::function<bool(const HistoryEntry&)>& wanted);

  // The hash of the last state the history records of `file` (by its name,
  // whatever drive or folder stands in front), nullopt when it records none;
  // "" when it records the file as gone. Read from the end of the log.
  Result<std::optional<std::string>, FileFault> last_state(std::string_view file);
  // The last entry that changed `file` and reached it; nullopt for none.
  Result<std::optional<HistoryEntry>, FileFault> last_change(std::string_view file);
  // last_change of each of `files`, in their order, found in one reading
  // from the end of the log.
  Result<std::vector<std::optional<HistoryEntry>>, FileFault> last_changes(
      const std::vector<std::string>& files);
  // True when the history holds no entry yet (or there is none).
  Result<bool, FileFault> empty();

 private:
  Files& files_;
  std::string folder_;
};

}  // namespace crew
