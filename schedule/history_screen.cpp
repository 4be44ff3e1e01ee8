/*
 * Shows history entries as a filtered list, with the old and new values of the entry under the
 * cursor below it, and undoes an entry on request. reread() loads the histories into sources_,
 * refilter() derives shown_ from them, and content() gives the viewer rows built from shown_ and
 * callbacks that take a row's index. A key that changes the filter or undoes an entry therefore
 * ends in show_anew(), which keeps the viewer's rows in step with shown_. The entries in shown_
 * point into sources_, so a new sources_ needs a new shown_.
 */
#include "schedule/history_screen.h"

#include <algorithm>
#include <utility>

#include "save/lock_record.h"
#include "save/undo.h"
#include "schedule/task_row.h"
#include "widgets/screen_text.h"
#include "widgets/text_field.h"

namespace crew {

namespace {

// UTF-8 text cut or padded to `width` characters, then in the screen's
// character set.
std::string cell(const std::string& utf8, int width) {
  std::string out;
  int n = 0;
  for (std::size_t i = 0; i < utf8.size() && n < width; ++i) {
    out += utf8[i];
    // A byte ends a character when the text ends there or the next byte is not a UTF-8
    // continuation byte (10xxxxxx). So n counts characters, not bytes, and a cut never splits one:
    // a letter of two bytes counts once.
    if (i + 1 == utf8.size() || (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80) ++n;
  }
  return screen_form(out) + std::string(static_cast<std::size_t>(std::max(width - n, 0)), ' ');
}

// "2027-01-03T14:05:02+01:00" as "2027-01-03 14:05" (`length` 16) or
// "2027-01-03 14:05:02" (19).
std::string when_text(const std::string& time, std::size_t length = 16) {
  std::string t = time.substr(0, length);
  // The size test keeps t[10] in range when the time is empty or a bare date.
  if (t.size() > 10 && t[10] == 'T') t[10] = ' ';
  return t;
}

std::string who_text(const Author& a) {
  return (a.name.empty() ? a.login : a.name + " (" + a.login + ")") + " on " + a.host;
}

// The columns start at 1, 17, 34 and 58, counted from 0, where change_row() puts its cells: 1 + 15
// + 1 = 17, 17 + 16 + 1 = 34, 34 + 23 + 1 = 58. A width changed there has to be changed here too.
const std::string kChangesHeading = " Record          Field            Old                     New";

}  // namespace

std::string change_row(const FieldChange& c) {
  return " " + cell(c.key, 15) + " " + cell(c.field, 16) + " " + cell(c.old_value, 23) + " " +
         cell(c.new_value, 22);
}

void history_screen(ScheduleState& st) {
  HistoryScreen screen(st, std::nullopt, "HISTORY", false);
  screen.show();
}

bool record_history(ScheduleState& st, RecordKey record, const std::string& title, bool unsaved) {
  // Kept apart because `record` is moved into the screen, while the search after show() still
  // needs its file.
  const DataFile file = record.file;
  HistoryScreen screen(st, std::move(record), "HISTORY OF " + title, unsaved);
  screen.show();
  const std::vector<DataFile>& undone = screen.undone();
  return std::find(undone.begin(), undone.end(), file) != undone.end();
}

// ---- the history

HistoryScreen::HistoryScreen(ScheduleState& st, std::optional<RecordKey> timeline,
                             std::string title, bool editor_unsaved)
    : st_(st),
      timeline_(std::move(timeline)),
      title_(std::move(title)),
      editor_unsaved_(editor_unsaved) {
  // The histories are read here, so shown() has its entries before show() runs.
  reread();
}

void HistoryScreen::show() {
  Viewer viewer(st_.sh, content(), ListScreen::Leaving::kKeepsChanges);
  // viewer_ points to a local object, so it is cleared on both ways out, by return and by
  // exception. undo() uses it unchecked and so may run only as a command of this viewer.
  viewer_ = &viewer;
  try {
    viewer.show();
  } catch (...) {
    viewer_ = nullptr;
    throw;
  }
  viewer_ = nullptr;
}

ViewerContent HistoryScreen::content() {
  ViewerContent c;
  c.title = title_;
  c.heading = heading();
  c.lines = lines();
  c.detail_rows = kDetailRows;
  c.detail_block = [this](std::size_t line) { return detail(line); };
  c.unsaved = editor_unsaved_;
  c.commands.push_back(
      {{Key::enter()}, "fields", [this](std::size_t line) { return open_entry(line); }});
  // With a timeline, shown_entries() passes over the file and record filters, so their keys are
  // left out; the filter by person still applies.
  if (!timeline_) {
    c.commands.push_back(
        {{Key::letter('f')}, "file", [this](std::size_t line) { return next_file(line); }});
  }
  c.commands.push_back(
      {{Key::letter('w')}, "who", [this](std::size_t line) { return next_person(line); }});
  if (!timeline_) {
    c.commands.push_back(
        {{Key::letter('k')}, "key", [this](std::size_t line) { return record_search(line); }});
  }
  c.commands.push_back(
      {{Key::letter('u')}, "undo", [this](std::size_t line) { return undo(line); }});
  return c;
}

// Row i is shown_[i]: the commands and detail() look their entry up by the row's index, so neither
// the order nor the number of rows may differ from shown_.
std::vector<ViewerLine> HistoryScreen::lines() const {
  std::vector<ViewerLine> out;
  out.reserve(shown_.size());
  for (const ShownEntry& s : shown_) {
    const HistoryEntry& e = *s.entry;
    ViewerLine l;
    l.text = right_in(std::to_string(e.seq), 6) + " " + when_text(e.time) + " " +
             cell(e.author.login, 10) + " " + cell(e.cause, 29) + " " + cell(entry_file(e), 12);
    // "#7" goes to entry 7, a login to that person's next entry.
    l.number = e.seq > 0 && e.seq < 1000000000 ? static_cast<int>(e.seq) : 0;
    // The whole login, though the row has room for ten characters of it.
    l.name = e.author.login;
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<std::string> HistoryScreen::heading() const {
  std::string filters;
  if (!timeline_) {
    filters = "File: " + (filter_.file ? std::string(file_name(*filter_.file)) : "all") +
              "   Record: " + (filter_.record.empty() ? "any" : filter_.record) + "   ";
  }
  filters += "Person: " + (filter_.login.empty() ? "all" : filter_.login);
  const std::size_t n = shown_.size();
  std::string said;
  // There is one row for the message, so when several histories have a fault or damage, the last
  // of them is the one named.
  for (const HistorySource& source : sources_) {
    if (!source.fault.empty()) {
      said = "The history cannot be read (" + source.fault + ")";
    } else if (!source.read.damage.empty()) {
      said = "The history is damaged at " + source.read.damage +
             ": shown up to there, nothing past it undone";
    }
  }
  if (said.empty() && n == 0) {
    // An empty list has two causes: no history holds an entry, or the filters or the timeline hold
    // them all back.
    const bool none = std::all_of(sources_.begin(), sources_.end(),
                                  [](const HistorySource& s) { return s.read.entries.empty(); });
    said = none ? "No history yet: the first save starts it" : "No entry is let through";
  }
  return {screen_form(filters + "   " + std::to_string(n) + (n == 1 ? " entry" : " entries") +
                      ", newest first"),
          screen_form(said),
          "    No When             Who        Why                           File"};
}

std::vector<std::string> HistoryScreen::detail(std::size_t line) const {
  const ShownEntry& s = shown_.at(line);
  const HistoryEntry& e = *s.entry;
  std::vector<std::string> rows = {screen_form("Entry " + std::to_string(e.seq) + ", " +
                                               when_text(e.time, 19) + " by " + who_text(e.author) +
                                               ", " + e.author.program + " " + e.author.version)};
  // Two of the rows go to the author and the column heading, which leaves 8 - 2 = 6 for changes.
  const std::size_t room = static_cast<std::size_t>(kDetailRows - 2);
  if (!s.changes.empty()) {
    rows.push_back(kChangesHeading);
    for (std::size_t i = 0; i < s.changes.size() && i < room; ++i) {
      // The last row becomes the count only when the changes do not fit. Six changes fill the six
      // rows; of eight, five are shown and the sixth row says 8 - 6 + 1 = 3 more.
      if (i + 1 == room && s.changes.size() > room) {
        rows.push_back(" ... and " + std::to_string(s.changes.size() - room + 1) +
                       " more: Enter shows them all");
      } else {
        rows.push_back(change_row(s.changes[i]));
      }
    }
  } else {
    std::string said;
    for (const auto& [name, value] : e.facts) {
      said += (said.empty() ? "" : "; ") + name + ": " + value;
    }
    // Facts have no column heading above them, so they may take one row more than the changes.
    for (std::string& l : wrap_text(screen_form(said.empty() ? "No fields changed." : said),
                                    kLastColumn, static_cast<int>(room) + 1)) {
      rows.push_back(std::move(l));
    }
  }
  return rows;
}

void HistoryScreen::reread() {
  // Replacing sources_ leaves the entry pointers in shown_ dangling until refilter() has rebuilt
  // it, so nothing may read shown_ in between.
  sources_ = read_histories(st_.sh.files(), st_.sh.defaults);
  logins_ = logins_of(sources_);
  refilter();
}

void HistoryScreen::refilter() { shown_ = shown_entries(sources_, filter_, timeline_); }

void HistoryScreen::show_anew(std::int64_t seq) {
  // The search stops at the first entry whose number is not above `seq`: with 8, 5 and 2 shown and
  // `seq` 6, the cursor goes to 5. When every number is above it, `at` is shown_.size().
  std::size_t at = 0;
  while (at < shown_.size() && shown_.at(at).entry->seq > seq) ++at;
  if (viewer_) viewer_->replace_lines(lines(), heading(), at);
}

bool HistoryScreen::open_entry(std::size_t line) {
  entry_screen(st_.sh, *shown_.at(line).entry, editor_unsaved_);
  return true;
}

bool HistoryScreen::next_file(std::size_t line) {
  // Read before refilter(), after which the same index may mean another entry or none.
  const std::int64_t seq = shown_.at(line).entry->seq;
  if (!filter_.file) {
    filter_.file = kDataFiles.front();
  } else {
    // The search succeeds because filter_.file is only ever set from kDataFiles. After the last
    // file the filter is empty again, which shows all.
    const auto at = std::find(kDataFiles.begin(), kDataFiles.end(), *filter_.file);
    filter_.file = at + 1 == kDataFiles.end() ? std::nullopt : std::optional(*(at + 1));
  }
  refilter();
  show_anew(seq);
  return true;
}

bool HistoryScreen::next_person(std::size_t line) {
  if (logins_.empty()) return false;
  const std::int64_t seq = shown_.at(line).entry->seq;
  // logins_ holds no empty login, so the filter for all persons is not found and the step goes to
  // the first login. With two logins the order is all, first, second, all.
  const auto at = std::find(logins_.begin(), logins_.end(), filter_.login);
  if (at == logins_.end()) {
    filter_.login = logins_.front();
  } else {
    filter_.login = at + 1 == logins_.end() ? std::string() : *(at + 1);
  }
  refilter();
  show_anew(seq);
  return true;
}

bool HistoryScreen::record_search(std::size_t line) {
  const std::int64_t seq = shown_.at(line).entry->seq;
  Shell& sh = st_.sh;
  const std::string label = "Record (a part of its key, Enter alone for any): ";
  sh.eb(ListScreen::kMessageRow);
  put_text(sh, ListScreen::kMessageRow, 1, label, static_cast<int>(label.size()), true);
  TextField field;
  field.row = ListScreen::kMessageRow;
  field.column = static_cast<int>(label.size()) + 1;
  field.width = kLastColumn + 1 - field.column;
  field.max_length = 40;
  field.message_row = Viewer::kStatusRow;
  const FieldResult typed = edit_text(sh, field, filter_.record);
  // Esc leaves before filter_ is touched, so the earlier text stays in force; an empty text
  // accepted instead lifts the filter.
  if (typed.end == FieldEnd::kEsc) return true;
  filter_.record = typed.value;
  refilter();
  show_anew(seq);
  return true;
}

bool HistoryScreen::undo(std::size_t line) {
  const ShownEntry& s = shown_.at(line);
  const HistoryEntry& e = *s.entry;
  const std::string data_file = sources_.at(s.source).data_file;
  const std::int64_t seq = e.seq;
  // Counted from the whole entry, not from s.changes: a filter or timeline may show one record's
  // changes, but the undo is asked for the entry by number. This and the other copies are taken
  // now because reread() below ends the life of `s` and `e`.
  const std::size_t fields = e.changes.size();
  const std::string question = "Undo entry " + std::to_string(seq) +
                               (fields > 0 ? ", its " + counted(fields, "field") : std::string());
  if (!ask_yes_no(st_.sh, ListScreen::kMessageRow, question)) return true;
  const std::optional<DataFile> file = data_file_named(e.file);
  const UndoResult u = undo_entry(st_.sh.files(), data_file, seq);
  if (u.undone()) {
    // Remembered for record_history(), which tells the editor whether its own file was changed.
    if (file) undone_.push_back(*file);
    reread();
    // The undo is the newest entry: the cursor on it.
    show_anew(u.saved.entry);
    viewer_->say("Entry " + std::to_string(seq) + " undone: " + counted(fields, "field") +
                 " put back as entry " + std::to_string(u.saved.entry));
  } else if (!u.refused.empty()) {
    std::string names;
    for (const MergeConflict& c : u.refused) {
      names += (names.empty() ? "" : ", ") + c.key + " " + c.field;
    }
    viewer_->say(screen_form("Not undone, changed again since: " + names), true);
  } else {
    viewer_->say(screen_form("Not undone: " + u.why), true);
  }
  return true;
}

// ---- one entry

void entry_screen(Shell& sh, const HistoryEntry& entry, bool editor_unsaved) {
  const HistoryEntry& e = entry;
  ViewerContent c;
  c.title = "ENTRY " + std::to_string(e.seq);
  c.heading = {screen_form(e.time + "  " + who_text(e.author) + ", " + e.author.program + " " +
                           e.author.version),
               screen_form(e.cause + (entry_file(e).empty() ? "" : ": " + entry_file(e))),
               kChangesHeading};
  // Runs parallel to c.lines: whatever adds a line adds one detail, since the callback below looks
  // the detail up by the line's index.
  std::vector<std::string> details;
  for (const FieldChange& ch : e.changes) {
    c.lines.push_back({change_row(ch), 0, "", false});
    details.push_back(screen_form(ch.key + ", " + ch.field + ": \"" + ch.old_value + "\" => \"" +
                                  ch.new_value + "\""));
  }
  for (const auto& [name, value] : e.facts) {
    // Cut to the screen's width here; the detail keeps the whole value.
    c.lines.push_back({cell(" " + name + ": " + value, kLastColumn), 0, "", false});
    details.push_back(screen_form(name + ": " + value));
  }
  // An entry with neither changes nor facts still gets one line, and an empty detail to match it.
  if (c.lines.empty()) {
    c.lines.push_back({" No fields changed.", 0, "", false});
    details.push_back("");
  }
  c.detail_rows = 2;
  // The callback holds its own copy of the details.
  c.detail = [details](std::size_t line) { return details.at(line); };
  c.unsaved = editor_unsaved;
  Viewer(sh, std::move(c), ListScreen::Leaving::kKeepsChanges).show();
}

}  // namespace crew
