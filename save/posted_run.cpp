/*
 * Turns a finished run into a history entry, with the hashes of the files it read, and reports
 * either that entry or why there is none.
 */
#include "save/posted_run.h"

#include "history/history.h"
#include "history/sha256.h"
#include "platform/fatal_stop.h"
#include "save/history_record.h"

namespace crew {

RunRecord record_posted_run(Files& files, std::string_view dos_name, const PostedRun& run) {
  HistoryEntry e;
  e.cause = "run posted";
  // Copied first, so the facts set below win over extra ones of the same name.
  e.facts = run.more;
  e.facts["posted as"] = run.posted_as;
  e.facts["permanent first"] = run.permfirst ? "y" : "n";
  e.facts["shift first"] = run.shiftfirst ? "y" : "n";
  e.facts["filled"] = std::to_string(run.filled);
  e.facts["vacant"] = std::to_string(run.vacant);
  std::vector<std::string> states;
  for (const auto& [file, bytes] : run.files) {
    // A file there was none of names no state.
    e.facts[std::string(file_name(file))] = bytes ? sha256_hex(*bytes) : "";
    if (bytes) states.push_back(*bytes);
  }
  RunRecord r;
  auto made = record_event(files, dos_name, std::move(e), states);
  if (made) {
    r.entry = made->seq;
    r.hash = made->hash;
    return r;
  }
  const FileFault& f = made.fault();
  r.why_not = fault_message(f.error, f.file, f.detail);
  // After a failure `hash` and `latest` describe the last entry already in the history, not this
  // run; they stay unset if the log cannot be read or is empty.
  History h(files, dos_name);
  if (auto read = h.read(); read && !read->entries.empty()) {
    r.latest = read->entries.back().seq;
    r.hash = read->entries.back().hash;
  }
  return r;
}

}  // namespace crew
