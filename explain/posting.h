#pragma once

// The posted run a later run is compared with: a run the workplace's history
// records as posted, made again on the bytes of the data files the history
// kept of it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "explain/loaded_workplace.h"
#include "history/entry.h"
#include "platform/files.h"
#include "platform/result.h"
#include "save/posted_run.h"

namespace crew::explain {

// How `crewrun --post` names its runs among the runs posted ("posted as").
inline constexpr std::string_view kPostedAsPosting = "posting";

// A run recorded as posted, with what the history holds of it and after it.
struct Posting {
  HistoryEntry entry;               // its entry, "run posted"
  std::vector<HistoryEntry> since;  // the entries after it, in the log's order
  Answers answers;                  // the answers it ran with
  // The bytes of each data file it ran on, as kept; "" for a file there was
  // none of.
  std::map<DataFile, std::string> files;
};

// The posting `since` names (an entry number of the history beside
// `dos_name`, which must be a run posted), or, without it, the last run
// posted by `crewrun --post`; with the bytes of its data files read back
// from the history (or, for a file that has not changed since, from
// `today`, the bytes of the files as they are). Or why there is none, in a
// sentence (UTF-8).
Result<Posting, std::string> find_posting(Files& files, std::string_view dos_name,
                                          std::optional<std::int64_t> since,
                                          const reading::FileReads& today = {});

// The workplace as the posting ran on it: `files`' workplace with each data
// file read as the bytes the posting kept of it (each under the name the
// posting's own DEFAULT.INF gives it), loaded as CREWSET loads it; the load's
// fault, when there is one, in `fault`. `today`, when given, is the
// workplace as loaded from its files, whose names are tried first (mostly
// the posting's own, which then need no second load). Nothing is written.
std::unique_ptr<LoadedWorkplace> posted_workplace(Files& files, const Posting& posting,
                                                  std::optional<LoadFault>& fault,
                                                  const LoadedWorkplace* today = nullptr);

// `run` on `w` as the history records it posted as `posted_as` ("run sheet",
// "page", kPostedAsPosting): its answers, the positions it filled and left
// vacant on the shifts a run fills, as CREWSET's result listing counts them,
// and the bytes of the data files it ran on.
PostedRun posted_run_of(const LoadedWorkplace& w, const RunOutcome& run,
                        std::string_view posted_as);

// EMPLFILE.INF's name as the load of `w` read it: the history of its runs is
// the one beside it.
std::string history_beside(const LoadedWorkplace& w);

// "entry 17, posted 2027-01-03 14:05 by Jane Doe (jdoe)": the posting in
// words (UTF-8).
std::string posting_words(const HistoryEntry& entry);
// The date of the posting as the slips print it, "01-03-2027" (the
// history's own time, read as it was written there).
std::string posting_date(const HistoryEntry& entry);
// Who made an entry: "Jane Doe (jdoe)", or the login alone (when there is no
// full name, or it is the login).
std::string author_words(const HistoryEntry& entry);

}  // namespace crew::explain
