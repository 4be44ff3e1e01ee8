#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "platform/files.h"

namespace crew {

// A scheduling run posted (its result listing printed, its run sheet or its
// page made), as the history records it: the paper copy and the record
// anchor each other.
struct PostedRun {
  std::string posted_as;  // "result listing printed", "run sheet", "page"
  bool permfirst = false;
  bool shiftfirst = false;
  int filled = 0;
  int vacant = 0;
  // The bytes of each data file the run ran on; nullopt for one there was
  // none of.
  std::vector<std::pair<DataFile, std::optional<std::string>>> files;
  // More that the entry says ("work force": "entered, not saved").
  std::map<std::string, std::string> more;
};

// What a posted page says of its record.
struct RunRecord {
  std::int64_t entry = 0;  // the run's entry; 0 when it could not be recorded
  // The run's entry's hash; when it was not recorded, the history's latest
  // entry's ("" when there is none).
  std::string hash;
  std::int64_t latest = 0;  // when not recorded: the latest entry's number
  std::string why_not;      // when not recorded: why ("Permission denied")
  bool recorded() const { return entry != 0; }
};

// Records the run in the history beside `dos_name` (EMPLFILE.INF's name as
// the run read it) as the entry "run posted": the answers ("permanent
// first", "shift first": "y" or "n"), "posted as", the fill counts
// ("filled", "vacant"), and each data file's SHA-256 under the file's name,
// its bytes kept. Under the workplace's lock, after the history's first
// state or the changes made outside the family (record_event). A run that
// cannot be recorded is not stopped: the record says why, with the latest
// entry of the history as it is.
RunRecord record_posted_run(Files& files, std::string_view dos_name, const PostedRun& run);

}  // namespace crew
