/*
 * Reads the history log of each place that the default settings lead to and reports at most one
 * problem for each: unreadable, or damaged at a named spot.
 */
#include "checks/check_history.h"

#include "history/history.h"
#include "platform/fatal_stop.h"

namespace crew::checks {

void check_histories(const reading::Workplace& w, Files& files, reading::Problems& out) {
  for (const HistoryPlace& place : workplace_histories(w.defaults)) {
    History h(files, place.beside);
    auto read = h.read();
    if (!read) {
      const FileFault& f = read.fault();
      out.push_back({h.log_name(), "",
                     "the history cannot be read (" + fault_message(f.error, f.file, f.detail) +
                         "): no change can be saved until it can"});
      continue;
    }
    // An empty damage text means that the log read whole, so it adds no problem.
    if (read->damage.empty()) continue;
    out.push_back({h.log_name(), "",
                   "the history is damaged at " + read->damage +
                       "; nothing after it is trusted, and no undo goes past it ('crewdata "
                       "verify' tells more)"});
  }
}

}  // namespace crew::checks
