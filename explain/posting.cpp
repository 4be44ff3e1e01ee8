/*
 * Finds a posted run in the workplace's history and loads the workplace again as that run saw it.
 * find_posting reads the log back from its end to the entry wanted, takes the answers and the hash
 * of each data file from the entry's facts, and gets the bytes that match each hash.
 * posted_workplace loads over those bytes and counts on DEFAULT.INF being among them, which
 * find_posting makes sure of. posted_run_of goes the other way and gathers what is to be recorded
 * of a run; the remaining functions put an entry into words or name the file the history lies
 * beside.
 */
#include "explain/posting.h"

#include "explain/run_facts.h"
#include "history/history.h"
#include "history/sha256.h"
#include "platform/fatal_stop.h"

namespace crew::explain {

namespace {

bool is_posted_run(const HistoryEntry& e) { return e.cause == "run posted" && e.file.empty(); }

// A fact that is not recorded reads as empty, so callers can compare without first testing that it
// is there.
std::string fact(const HistoryEntry& e, const std::string& name) {
  auto it = e.facts.find(name);
  return it == e.facts.end() ? std::string() : it->second;
}

// The file name at the end of a DOS name ("B:DATA\FORCE.INF": "FORCE.INF").
std::string last_component(const std::string& dos_name) {
  const std::size_t at = dos_name.find_last_of(":\\/");
  return at == std::string::npos ? dos_name : dos_name.substr(at + 1);
}

// The data file a read of the load was of; nullopt for another file.
std::optional<DataFile> data_file_read(const reading::FileRead& f) {
  return data_file_named(last_component(f.dos_name));
}

}  // namespace

Result<Posting, std::string> find_posting(Files& files, std::string_view dos_name,
                                          std::optional<std::int64_t> since,
                                          const reading::FileReads& today) {
  History h(files, dos_name);
  // From the end of the log: a recent posting costs the same however long
  // the history.
  auto read = h.read_from_last([since](const HistoryEntry& e) {
    // With `since` the entry of that number is taken, whatever it is, and its kind is tested
    // later. Without it the search stops at the latest run that was posted as a posting, passing
    // over runs recorded under another word.
    return since ? e.seq == *since
                 : is_posted_run(e) && fact(e, "posted as") == std::string(kPostedAsPosting);
  });
  if (!read) {
    const FileFault& f = read.fault();
    return "the workplace's history cannot be read (" + fault_message(f.error, f.file, f.detail) +
           ")";
  }
  if (read->entries.empty()) {
    if (since) return "the workplace's history has no entry " + std::to_string(*since);
    return std::string(
        "no run has been posted yet: 'crewrun --post' posts one, and --since ENTRY names "
        "any run recorded in the history ('crewdata history' lists them)");
  }
  if (!read->damage.empty()) {
    return "the workplace's history is damaged after entry " +
           std::to_string(read->entries.front().seq) +
           ", so the data changes since it cannot be told; 'crewdata verify' names the damage";
  }
  const std::vector<HistoryEntry>& entries = read->entries;
  Posting p;
  p.entry = entries.front();
  // Can fail only when `since` was given, as the search without it accepts posted runs alone; that
  // is why `*since` may be read here.
  if (!is_posted_run(p.entry)) {
    return "entry " + std::to_string(*since) + " of the history is not a run posted but \"" +
           p.entry.cause + "\"";
  }
  p.since.assign(entries.begin() + 1, entries.end());
  p.answers = Answers{fact(p.entry, "permanent first") == "y", fact(p.entry, "shift first") == "y"};
  // The facts hold the answers as well as the hashes of the files; a name that is no data file is
  // skipped.
  for (const auto& [name, hash] : p.entry.facts) {
    const std::optional<DataFile> file = data_file_named(name);
    if (!file) continue;
    if (hash.empty()) {
      p.files[*file] = "";
      continue;
    }
    // A file as it is today with the posting's hash is the state it kept.
    bool same = false;
    for (const reading::FileRead& f : today) {
      // Only a file read whole is compared, as the hash stands for all of its bytes. A match saves
      // fetching the kept copy.
      if (f.bytes && f.whole() && data_file_named(last_component(f.dos_name)) == file &&
          sha256_hex(*f.bytes) == hash) {
        p.files[*file] = *f.bytes;
        same = true;
        break;
      }
    }
    if (same) continue;
    auto kept = h.kept(hash);
    // The first test is for a read that failed, the second for a hash with no copy kept; either
    // ends the search, since the run cannot be rebuilt without the file.
    if (!kept || !*kept) {
      return "the history does not keep " + name + " as entry " + std::to_string(p.entry.seq) +
             " ran on it (SHA-256 " + hash.substr(0, 12) + "...); 'crewdata verify' checks it";
    }
    p.files[*file] = **kept;
  }
  // posted_workplace takes this file with at(), which throws if it is missing.
  if (!p.files.contains(DataFile::kDefaults)) {
    return "entry " + std::to_string(p.entry.seq) + " does not name the data files it ran on";
  }
  return p;
}

std::unique_ptr<LoadedWorkplace> posted_workplace(Files& files, const Posting& posting,
                                                  std::optional<LoadFault>& fault,
                                                  const LoadedWorkplace* today) {
  // DEFAULT.INF names where the other files are: the posting's own DEFAULT.INF
  // is read first, and each file it leads to is read as kept, under the name
  // the load opened it by. A name not met before means another load.
  std::map<std::string, std::string> substituted{
      {std::string(file_name(DataFile::kDefaults)), posting.files.at(DataFile::kDefaults)}};
  auto substitute_read = [&](const LoadedWorkplace& w) {
    bool more = false;
    for (const reading::FileRead& f : w.files_read()) {
      const std::optional<DataFile> file = data_file_named(last_component(f.dos_name));
      // Substitutes go by the name the load opened, not by the kind of file, as DEFAULT.INF may
      // lead to another drive or directory than today's.
      if (!file || substituted.contains(f.dos_name)) continue;
      auto kept = posting.files.find(*file);
      if (kept == posting.files.end()) continue;
      substituted[f.dos_name] = kept->second;
      more = true;
    }
    return more;
  };
  // Names that today's load already met are filled in first, which can save a pass.
  if (today) substitute_read(*today);
  for (int pass = 0;; ++pass) {
    auto w = std::make_unique<LoadedWorkplace>(files, substituted);
    // Each pass sets the fault anew, so on return it belongs to the workplace handed back and not
    // to an earlier try.
    fault = w->load();
    // Each pass substitutes at least one of the six files more.
    if (!substitute_read(*w) || pass > 6) return w;
  }
}

std::string author_words(const HistoryEntry& e) {
  if (e.author.name.empty() || e.author.name == e.author.login) return e.author.login;
  return e.author.name + " (" + e.author.login + ")";
}

std::string posting_words(const HistoryEntry& e) {
  // Keeps the first ten characters and the five from index 11, with a blank between them, which
  // drops the seconds. A shorter time is given as it stands, as substr throws when its start lies
  // beyond the end.
  std::string when =
      e.time.size() >= 16 ? e.time.substr(0, 10) + " " + e.time.substr(11, 5) : e.time;
  return "entry " + std::to_string(e.seq) + ", posted " + when + " by " + author_words(e);
}

// Turns year-month-day into month-day-year: YYYY-MM-DD becomes MM-DD-YYYY.
std::string posting_date(const HistoryEntry& e) {
  if (e.time.size() < 10) return e.time;
  return e.time.substr(5, 2) + "-" + e.time.substr(8, 2) + "-" + e.time.substr(0, 4);
}

PostedRun posted_run_of(const LoadedWorkplace& w, const RunOutcome& run,
                        std::string_view posted_as) {
  PostedRun p;
  p.posted_as = std::string(posted_as);
  p.permfirst = run.answers.permfirst;
  p.shiftfirst = run.answers.shiftfirst;
  const std::array<ShiftCount, 5> counts = counts_by_shift(run.result);
  // Index 0 is shift None, which runs never fill; starting at 1 keeps its positions out of the
  // vacant count.
  for (int s = 1; s <= 4; ++s) {
    p.filled += counts[static_cast<std::size_t>(s)].filled;
    p.vacant += counts[static_cast<std::size_t>(s)].vacant;
  }
  for (const reading::FileRead& f : w.files_read()) {
    if (const std::optional<DataFile> file = data_file_read(f))
      p.files.emplace_back(*file, f.bytes);
  }
  return p;
}

std::string history_beside(const LoadedWorkplace& w) {
  // The plain file name stands when the load read no employee file; otherwise the name it was
  // opened by is used, with its drive and directory.
  std::string beside(file_name(DataFile::kEmployees));
  for (const reading::FileRead& f : w.files_read()) {
    if (data_file_read(f) == DataFile::kEmployees) beside = f.dos_name;
  }
  return beside;
}

}  // namespace crew::explain
