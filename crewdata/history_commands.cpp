/*
 * Carries out the four commands on a workplace's history: listing it, checking its chain, undoing
 * one entry and restoring an earlier state. Each command first turns its own options into values
 * and refuses a wrong one before the workplace is opened. It then calls open_workplace and works
 * on the HistoryPlaces that come back, building a History for a place from its `beside` name.
 * Helpers that fail have already told the user why and hand back the exit status, so a caller just
 * returns it.
 */
#include "crewdata/history_commands.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "crewdata/change_lines.h"
#include "crewdata/commands.h"
#include "crewdata/history_listing.h"
#include "data/field_file.h"
#include "history/history.h"
#include "history/history_check.h"
#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "save/undo.h"

namespace crew::crewdata {

namespace {

// The workplace a command works on, and the histories it looks at.
struct Opened {
  std::unique_ptr<Files> files;
  // Made absolute before the Files are built from it, so messages name the folder in full even
  // when the user typed "." or nothing.
  std::string dir;                   // absolute
  std::optional<DataFile> file;      // the data file named, if one was
  std::vector<HistoryPlace> places;  // the file's history, or every one of the workplace
  // Counted before the places are narrowed to a named file, so a listing for one file still says
  // which of several histories it comes from.
  bool many_in_workplace = false;    // the workplace has more than one history
};

// The workplace `arg` names (a folder or a data file; "." when empty), or the
// exit status after telling why there is none.
Result<Opened, int> open_workplace(const std::string& arg, const Tool& tool) {
  const std::optional<Where> where = where_of(arg.empty() ? "." : arg);
  if (!where) {
    return tool.usage_error("\"" + arg + "\" is neither a folder nor one of the six data files");
  }
  if (!is_directory(where->dir)) {
    tool.err << "crewdata: " << where->dir << " is not a folder that can be read\n";
    return kExitCannotRead;
  }
  Opened o;
  o.dir = absolute(where->dir);
  o.files = tool.files_in(o.dir);
  o.file = where->file;
  const std::vector<HistoryPlace> all = workplace_histories(workplace_defaults(*o.files));
  o.many_in_workplace = all.size() > 1;
  for (const HistoryPlace& p : all) {
    // With a folder named every history stays; with a file named only a history whose files
    // include it does.
    if (!o.file || std::find(p.files.begin(), p.files.end(), *o.file) != p.files.end()) {
      o.places.push_back(p);
    }
  }
  return o;
}

// The history's log as the user finds it on the disk.
std::string log_path(Files& files, History& h) {
  // When no host path can be had the log's own name serves, so a message about a broken history
  // can still name it.
  auto path = files.try_host_path(h.log_name());
  return path ? *path : h.log_name();
}

// For a history that could not be read at all. Damage inside a readable log is a different case:
// do_history still lists what comes before it and ends with kExitProblems.
int cannot_read(const Tool& tool, Files& files, History& h, const FileFault& f) {
  tool.err << "crewdata: the history " << log_path(files, h) << " cannot be read ("
           << fault_message(f.error, f.file, f.detail) << ")\n";
  return kExitCannotRead;
}

std::string files_text(const HistoryPlace& p) {
  std::string out;
  // The separator goes before every name but the first, giving "A, B, C" with nothing to trim at
  // the end. Turning the name into a std::string makes the + join text instead of adding to a
  // pointer.
  for (DataFile f : p.files) out += (out.empty() ? "" : ", ") + std::string(file_name(f));
  return out;
}

// "2027-01-03 14:05:02" of an entry's time.
std::string when_of(const HistoryEntry& e) {
  // A shorter text is shown as it stands; this also keeps substr(11, 8) from throwing. Otherwise
  // characters 0 to 9 are the date and 11 to 18 the time, and a blank takes the place of character
  // 10.
  if (e.time.size() < 19) return e.time;
  return e.time.substr(0, 10) + " " + e.time.substr(11, 8);
}

std::string who_of(const HistoryEntry& e) {
  return e.author.name.empty() ? e.author.login : e.author.name;
}

// A whole number of at least 1 typed as an entry's number.
std::optional<std::int64_t> entry_number(const std::string& text) {
  // Fifteen digits reach at most 999,999,999,999,999, well within 64 bits, so the loop below needs
  // no overflow check.
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::int64_t n = 0;
  for (char ch : text) {
    // Signs and blanks are refused here too, so "-3" fails at its first character. The cast is
    // needed because isdigit is undefined for a negative char.
    if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    n = n * 10 + (ch - '0');
  }
  if (n < 1) return std::nullopt;
  return n;
}

// The one history an entry's number is of, or the exit status after saying
// why the user must name a file.
Result<HistoryPlace, int> one_history(const Opened& o, const Tool& tool,
                                      const std::string& example) {
  if (o.places.size() == 1) return o.places.front();
  return tool.usage_error(
      "this workplace keeps its data files in more than one folder, each with its own "
      "history: name the file whose history you mean (" +
      example + ")");
}

// EMPLOYEE.INF beside `beside`, which names EMPLFILE.INF's fields; empty when
// it cannot be read.
FieldTable fields_beside(Files& files, const std::string& beside) {
  // Keeps everything up to the last separator, the separator included: "C:\CREW\FORCE.INF" gives
  // "C:\CREW\EMPLOYEE.INF", and a bare "FORCE.INF" gives "EMPLOYEE.INF".
  const std::size_t at = beside.find_last_of(":\\/");
  const std::string name =
      (at == std::string::npos ? std::string() : beside.substr(0, at + 1)) + "EMPLOYEE.INF";
  auto bytes = files.try_read(name);
  // The read can fail, or succeed with no bytes to give; both lead to an empty table, so a restore
  // can still list its changes.
  if (!bytes || !*bytes) return FieldTable{};
  auto table = read_field_file(**bytes, name);
  return table ? *table : FieldTable{};
}

// Meant for a result that was not saved: a failed save counts as kExitCannotRead, any other
// outcome as kExitProblems.
int exit_of(const SaveResult& r) {
  return r.outcome == SaveOutcome::kFailed ? kExitCannotRead : kExitProblems;
}

}  // namespace

// Text is printed history by history as each is read, while csv and json wait until all are read,
// so that the output is one document. If a later history cannot be read, text already printed
// stays and csv or json prints nothing.
int do_history(const CommandLine& line, const Tool& tool) {
  HistoryFilter filter;
  if (auto record = line.value("--record")) {
    // True for an empty key as well as for one of blanks only.
    if (record->find_first_not_of(' ') == std::string::npos) {
      return tool.usage_error("--record names a record: a seniority, a name, \"job 4\"...");
    }
    filter.record = *record;
  }
  if (auto since = line.value("--since")) {
    filter.since = typed_seconds(*since);
    if (!filter.since) {
      return tool.usage_error(
          "--since takes a date, \"2027-01-03\", or a date and time, "
          "\"2027-01-03 14:05\", not \"" +
          *since + "\"");
    }
  }
  const std::string format = line.value("--format").value_or("text");
  if (format != "text" && format != "csv" && format != "json") {
    return tool.usage_error("--format is text, csv or json, not \"" + format + "\"");
  }
  // No word means an empty argument, which open_workplace takes as the current folder.
  auto opened = open_workplace(line.words.empty() ? "" : line.words[0], tool);
  if (!opened) return opened.fault();
  Opened& o = *opened;
  filter.file = o.file;
  int status = kExitOk;
  std::vector<History::Read> reads;
  std::vector<ListedEntry> all;
  bool any = false;
  for (const HistoryPlace& p : o.places) {
    History h(*o.files, p.beside);
    auto read = h.read();
    if (!read) return cannot_read(tool, *o.files, h, read.fault());
    reads.push_back(std::move(*read));
    // Taken anew in each round, because the next push_back may move the elements of `reads` and
    // leave an older reference dangling.
    const History::Read& r = reads.back();
    // Looks at what was read, before the filter. This is what later tells "no history yet" from
    // "nothing matches"; a log damaged at its very start counts as a history too.
    any = any || !r.entries.empty() || !r.damage.empty();
    std::vector<ListedEntry> listed = filtered(r.entries, filter);
    if (format == "text") {
      if (o.many_in_workplace && !listed.empty()) {
        tool.out << "The history " << log_path(*o.files, h) << " (" << files_text(p) << "):\n\n";
      }
      tool.out << history_text(listed);
    }
    // Moved only after the text was printed from `listed`. In text format the collected entries
    // serve just to show whether anything matched.
    for (ListedEntry& l : listed) all.push_back(std::move(l));
    // Damage does not end the loop: the entries read before it are already listed, and the other
    // histories still get their turn.
    if (!r.damage.empty()) {
      tool.err << "crewdata: the history " << log_path(*o.files, h) << " is damaged at " << r.damage
               << ": nothing from there on is listed ('crewdata verify' tells more)\n";
      status = kExitProblems;
    }
  }
  if (format == "csv") tool.out << history_csv(all);
  if (format == "json") tool.out << history_json(all);
  // These sentences belong to text only, so csv and json output is not mixed with prose.
  if (format == "text" && !any) {
    tool.out << "The workplace in " << o.dir
             << " has no history yet: it begins with the first change saved.\n";
  } else if (format == "text" && all.empty()) {
    tool.out << "No entry of the history is of what was asked for.\n";
  }
  return status;
}

int do_verify(const CommandLine& line, const Tool& tool) {
  std::optional<std::string> head = line.value("--head");
  if (head) {
    std::string h;
    // Brings the typed hash into the form of the stored ones, since the later match is an exact
    // comparison: "AB12 CD34 EF56" becomes "ab12cd34ef56".
    for (char ch : *head) {
      if (ch == ' ') continue;  // a hash typed in groups
      h += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // The length is counted after the blanks are gone; 64 hexadecimal digits are a whole SHA-256.
    if (h.size() < 12 || h.size() > 64 ||
        h.find_first_not_of("0123456789abcdef") != std::string::npos) {
      return tool.usage_error(
          "--head takes the hash a printout shows, at least its first 12 "
          "hexadecimal digits, not \"" +
          *head + "\"");
    }
    head = h;
  }
  auto opened = open_workplace(line.words.empty() ? "" : line.words[0], tool);
  if (!opened) return opened.fault();
  Opened& o = *opened;
  int status = kExitOk;
  bool any = false;
  const HistoryEntry* found = nullptr;
  bool found_latest = false;
  std::vector<HistoryCheck> checks;
  // Keeps the elements from moving as the vector fills: `found` points at an entry held inside one
  // of them and is read after the loop.
  checks.reserve(o.places.size());
  for (const HistoryPlace& p : o.places) {
    History h(*o.files, p.beside);
    auto check = check_history(h);
    if (!check) return cannot_read(tool, *o.files, h, check.fault());
    checks.push_back(std::move(*check));
    const HistoryCheck& c = checks.back();
    const std::vector<HistoryEntry>& entries = c.read.entries;
    // A history with no entries and no fault is passed over in silence. One with no entries that
    // does not hold goes on to be reported, and the branch for a sound history can rely on
    // entries.back().
    if (entries.empty() && c.holds()) continue;
    any = true;
    const std::string where = log_path(*o.files, h);
    if (c.holds()) {
      const HistoryEntry& last = entries.back();
      tool.out << "The history " << where << " holds: " << entries.size()
               << (entries.size() == 1 ? " entry" : " entries") << ", every one chained to the "
               << "one before it, and the " << c.states << " states of the files they name kept "
               << "whole.\n"
               << "Its latest entry is " << last.seq << " of " << when_of(last) << ", SHA-256 "
               << last.hash << ".\n";
    } else {
      status = kExitProblems;
      // A first_at of 0 means that no entry can be named, so the fault is put at the log's start.
      tool.out << "The history " << where << " does not hold from "
               << (c.first_at > 0 ? "entry " + std::to_string(c.first_at) : "its start")
               << " on:\n";
      for (const std::string& f : c.faults) tool.out << "  " << f << "\n";
      if (!entries.empty()) {
        tool.out << "The entries before it hold; the last of them is " << entries.back().seq
                 << ", SHA-256 " << entries.back().hash << ".\n";
      }
    }
    // An entry cut short is told but does not by itself change the exit status.
    if (c.read.torn_bytes > 0) {
      tool.out << "The last " << c.read.torn_bytes
               << " bytes of the log are an entry cut short (the program writing it was ended); "
                  "the next entry written takes them off and records the repair.\n";
    }
    if (head) {
      for (const HistoryEntry& e : entries) {
        // A prefix match, so 12 digits do as well as all 64. The search covers each history
        // checked, and also the entries read from one that does not hold.
        if (e.hash.starts_with(*head)) {
          found = &e;
          found_latest = &e == &entries.back();
        }
      }
    }
  }
  if (!any) {
    tool.out << "The workplace in " << o.dir << " has no history yet.\n";
    // With --head the command goes on, because a hash that should be in a history which is not
    // there is a problem and must not end as a success.
    if (!head) return status;
  }
  if (head) {
    // This fails even if every chain holds. A log that lost its last entries is still a sound
    // chain; only a hash noted earlier shows that something is gone.
    if (!found) {
      tool.out << "No entry of the history has the hash " << *head
               << ": the history was changed, cut short or replaced since the printout was made "
                  "(or the hash was mistyped).\n";
      return kExitProblems;
    }
    if (found_latest) {
      tool.out << "The hash is the latest entry's, " << found->seq << " of " << when_of(*found)
               << ": nothing was recorded since the printout.\n";
    } else {
      tool.out << "The hash is entry " << found->seq << "'s, of " << when_of(*found)
               << ": the history up to it is what the printout anchored, and entries were "
                  "added after it.\n";
    }
  }
  // Finding the hash does not wipe out a fault met above: the status is still that of the checks.
  return status;
}

int do_undo(const CommandLine& line, const Tool& tool) {
  // words[0] is read without a test, so the command line must hold at least one word by the time
  // it gets here.
  const std::optional<std::int64_t> seq = entry_number(line.words[0]);
  if (!seq) {
    return tool.usage_error(
        "undo takes the number of an entry of the history, as 'crewdata "
        "history' lists them, not \"" +
        line.words[0] + "\"");
  }
  auto opened = open_workplace(line.words.size() > 1 ? line.words[1] : "", tool);
  if (!opened) return opened.fault();
  Opened& o = *opened;
  auto place = one_history(o, tool, "crewdata undo " + line.words[0] + " FORCE.INF");
  if (!place) return place.fault();
  History h(*o.files, place->beside);
  const UndoResult r = undo_entry(*o.files, place->beside, *seq);
  if (!r.undone()) {
    // Each field that stands in the way is named with its three values, and the general reason
    // follows.
    for (const MergeConflict& c : r.refused) {
      tool.err << "crewdata: " << conflict_line(c, "after the entry", "before it", "now") << "\n";
    }
    tool.err << "crewdata: " << r.why << "\n";
    // kExitCannotRead only when the reason told is the failed save's own message; a refusal to
    // undo is kExitProblems.
    return r.saved.outcome == SaveOutcome::kFailed && r.why == r.saved.message ? kExitCannotRead
                                                                               : kExitProblems;
  }
  // Read after the undo, so that the entries include both the one undone and the one that records
  // the undoing.
  auto read = h.read();
  if (!read) return cannot_read(tool, *o.files, h, read.fault());
  const std::vector<HistoryEntry>& entries = read->entries;
  // Entries count from 1 and the vector from 0: entry 8 is at index 7.
  const HistoryEntry& undone = entries.at(static_cast<std::size_t>(*seq - 1));
  tool.out << "Undid entry " << *seq << " (" << undone.cause << ", " << when_of(undone) << ", "
           << who_of(undone) << ") as entry " << r.saved.entry << ":\n";
  for (const HistoryEntry& e : entries) {
    if (e.seq != r.saved.entry) continue;
    for (const FieldChange& c : e.changes) tool.out << "  " << change_line(c) << "\n";
  }
  if (!r.saved.backup.empty()) {
    tool.out << "Kept the old file as " << o.files->host_path(r.saved.backup) << ".\n";
  }
  return kExitOk;
}

int do_restore(const CommandLine& line, const Tool& tool) {
  // The value is taken without a test, so --as-of must be sure to be present before this is
  // called.
  const std::string as_of = *line.value("--as-of");
  const std::optional<std::int64_t> seq = entry_number(as_of);
  // A number is tried first: "8" is an entry, while "2027-01-03" fails on its hyphen and is read
  // as a time.
  const std::optional<std::int64_t> time = seq ? std::nullopt : typed_seconds(as_of);
  if (!seq && !time) {
    return tool.usage_error(
        "--as-of takes an entry's number or a time, \"2027-01-03 14:05\", "
        "not \"" +
        as_of + "\"");
  }
  auto opened = open_workplace(line.words.empty() ? "" : line.words[0], tool);
  if (!opened) return opened.fault();
  Opened& o = *opened;
  // A time applies to every place, and each history finds its own entry for it below.
  std::vector<HistoryPlace> places = o.places;
  if (seq) {
    // An entry's number is of one history.
    auto place = one_history(o, tool, "crewdata restore --as-of " + as_of + " FORCE.INF");
    if (!place) return place.fault();
    places = {*place};
  }
  const bool yes = line.has("--yes");
  int status = kExitOk;
  bool anything = false;
  for (const HistoryPlace& p : places) {
    History h(*o.files, p.beside);
    auto read = h.read();
    if (!read) return cannot_read(tool, *o.files, h, read.fault());
    const std::vector<HistoryEntry>& entries = read->entries;
    // As of a time: after the last entry made at or before it.
    std::int64_t n = seq.value_or(0);
    // With entries at 10:00, 11:00 and 12:00, a time of 11:30 leaves n at 2. An entry whose time
    // cannot be read is passed over. n stays 0 when none is early enough, which cannot be mistaken
    // for an entry, as they count from 1.
    if (time) {
      for (const HistoryEntry& e : entries) {
        const std::optional<std::int64_t> t = entry_seconds(e.time);
        if (t && *t <= *time) n = e.seq;
      }
      if (n == 0) {
        tool.err << "crewdata: the history " << log_path(*o.files, h) << " begins after " << as_of
                 << (entries.empty() ? "" : " (its first entry is of " + when_of(entries[0]) + ")")
                 << ": it holds no state of " << files_text(p) << " then\n";
        status = kExitProblems;
        // Only this history is skipped; others that reach back far enough are still restored.
        continue;
      }
    }
    std::optional<DataFile> only = o.file;
    auto plan = restore_plan(*o.files, p.beside, n, only);
    if (!plan) {
      tool.err << "crewdata: " << plan.fault() << "\n";
      status = kExitProblems;
      continue;
    }
    // Looked up only once restore_plan has accepted n; `at` would throw for a number beyond the
    // log.
    const HistoryEntry& then = entries.at(static_cast<std::size_t>(n - 1));
    if (plan->empty()) {
      tool.out << (only ? std::string(file_name(*only)) + " is as it was"
                        : files_text(p) + " are as they were")
               << " after entry " << n << " of " << when_of(then) << ": nothing to restore.\n";
      continue;
    }
    // Set only when some file differs, so the closing hint about --yes is not given when there was
    // nothing to do.
    anything = true;
    const FieldTable fields = fields_beside(*o.files, p.beside);
    tool.out << "Restoring the state after entry " << n << " (" << then.cause << ", "
             << when_of(then) << ", " << who_of(then) << ") changes:\n";
    for (const RestoreStep& step : *plan) {
      tool.out << "\n"
               << changes_listing(step.file,
                                  record_changes(step.file, step.now, step.then, fields));
    }
    tool.out << "\n";
    // The listing above is the same with or without --yes; without it restore is not called.
    if (!yes) continue;
    // restore has finished before the first result is looked at, so the break ends the report and
    // not the writing. max keeps the higher status from an earlier history.
    for (const SaveResult& r : restore(*o.files, *plan, n)) {
      if (!r.saved()) {
        tool.err << "crewdata: " << r.message << "\n";
        status = std::max(status, exit_of(r));
        break;
      }
      tool.out << "Restored " << display_name(r.dos_name) << " as entry " << r.entry;
      if (!r.backup.empty())
        tool.out << " (the old file is kept as " << o.files->host_path(r.backup) << ")";
      tool.out << ".\n";
    }
  }
  if (anything && !yes) {
    tool.out << "Nothing was changed: to restore, give the same command with --yes.\n";
  }
  return status;
}

}  // namespace crew::crewdata
