/*
 * Walks the entries that History::read returned, turns each into the states it names, and hashes
 * each state's kept bytes again. A state that fails is noted and the walk goes on; a file fault
 * ends the check and is returned in place of a result.
 */
#include "history/history_check.h"

#include <set>

#include "data/file_names.h"
#include "history/sha256.h"

namespace crew {

std::vector<NamedState> states_of(const HistoryEntry& e) {
  std::vector<NamedState> out;
  const std::string file = e.file.empty() ? std::string("the file") : e.file;
  // Equal old and new hashes give one state, worded "as it was", not two.
  if (!e.old_hash.empty() && e.old_hash != e.new_hash) {
    out.push_back({e.old_hash, file + " before it"});
  }
  if (!e.new_hash.empty()) {
    out.push_back({e.new_hash, file + (e.old_hash == e.new_hash ? " as it was" : " after it")});
  }
  for (const auto& [key, value] : e.facts) {
    if (data_file_named(key) && !value.empty()) out.push_back({value, key + " it rests on"});
  }
  return out;
}

Result<HistoryCheck, FileFault> check_history(History& history) {
  auto read = history.read();
  if (!read) return read.fault();
  HistoryCheck c;
  c.read = std::move(*read);
  std::set<std::string> checked;
  for (const HistoryEntry& e : c.read.entries) {
    for (const NamedState& s : states_of(e)) {
      // A state named again is passed over, so a bad one is reported once, under the first entry
      // naming it.
      if (!checked.insert(s.hash).second) continue;
      ++c.states;
      auto kept = history.kept(s.hash);
      if (!kept) return kept.fault();
      std::string wrong;
      if (!*kept) {
        wrong = "are not kept";
      } else if (sha256_hex(**kept) != s.hash) {
        wrong = "are kept damaged (they no longer hash to their name)";
      } else {
        continue;
      }
      if (c.first_at == 0) c.first_at = e.seq;
      c.faults.push_back("entry " + std::to_string(e.seq) + ": the bytes of " + s.what + " " +
                         wrong + " (" + s.hash.substr(0, 12) + ")");
    }
  }
  if (!c.read.damage.empty()) {
    // Damage lies after every entry read, so a state's fault is the earlier place.
    if (c.faults.empty()) c.first_at = c.read.damaged_at;
    c.faults.push_back(c.read.damage);
  }
  return c;
}

}  // namespace crew
