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

constexpr int kFilterRow = 4;
constexpr int kHeadingRow = 5;
constexpr int kEntryRow = 14;
constexpr int kChangesHeadingRow = 15;
constexpr int kChangesTop = 16;
constexpr int kChangesRows = 6;
constexpr int kInfoRow = 23;

// UTF-8 text cut or padded to `width` characters, then in the screen's
// character set.
std::string cell(const std::string& utf8, int width) {
  std::string out;
  int n = 0;
  for (std::size_t i = 0; i < utf8.size() && n < width; ++i) {
    out += utf8[i];
    if (i + 1 == utf8.size() || (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80) ++n;
  }
  return screen_form(out) + std::string(static_cast<std::size_t>(std::max(width - n, 0)), ' ');
}

// "2027-01-03T14:05:02+01:00" as "2027-01-03 14:05" (`length` 16) or
// "2027-01-03 14:05:02" (19).
std::string when_text(const std::string& time, std::size_t length = 16) {
  std::string t = time.substr(0, length);
  if (t.size() > 10 && t[10] == 'T') t[10] = ' ';
  return t;
}

std::string who_text(const Author& a) {
  return (a.name.empty() ? a.login : a.name + " (" + a.login + ")") + " on " + a.host;
}

const std::string kChangesHeading = " Record          Field            Old                     New";

}  // namespace

std::string change_row(const FieldChange& c) {
  return " " + cell(c.key, 15) + " " + cell(c.field, 16) + " " + cell(c.old_value, 23) + " " +
         cell(c.new_value, 22);
}

void history_screen(ScheduleState& st) {
  HistoryScreen screen(st, std::nullopt, "HISTORY", false);
  screen.run();
}

bool record_history(ScheduleState& st, RecordKey record, const std::string& title, bool unsaved) {
  const DataFile file = record.file;
  HistoryScreen screen(st, std::move(record), "HISTORY OF " + title, unsaved);
  screen.run();
  const std::vector<DataFile>& undone = screen.undone();
  return std::find(undone.begin(), undone.end(), file) != undone.end();
}

// ---- the history

HistoryScreen::HistoryScreen(ScheduleState& st, std::optional<RecordKey> timeline,
                             std::string title, bool editor_unsaved)
    : ListScreen(st.sh, kListTop, kListRows, Leaving::kKeepsChanges),
      st_(st),
      timeline_(std::move(timeline)),
      title_(std::move(title)),
      editor_unsaved_(editor_unsaved) {
  std::vector<KeyCommand> commands = {
      cursor_command("move"),
      {{Key::enter()}, "fields", [this](const ScreenKey&) { return open_entry(); }},
  };
  if (!timeline_) {
    commands.push_back({{Key::letter('f')}, "file", acts([this] { next_file(); })});
  }
  commands.push_back(
      {{Key::letter('p')}, "person", [this](const ScreenKey&) { return next_person(); }});
  if (!timeline_) {
    commands.push_back({{Key::character('/')}, "record", acts([this] { record_search(); })});
  }
  commands.push_back({{Key::letter('u')}, "undo", [this](const ScreenKey&) { return undo(); }});
  set_commands(std::move(commands));
  reread();
}

void HistoryScreen::reread() {
  sources_ = read_histories(sh().files(), sh().defaults);
  logins_ = logins_of(sources_);
  refilter();
}

void HistoryScreen::refilter() {
  shown_ = shown_entries(sources_, filter_, timeline_);
  list().resize(static_cast<int>(shown_.size()));
}

const ShownEntry* HistoryScreen::current() const {
  if (shown_.empty()) return nullptr;
  return &shown_.at(static_cast<std::size_t>(list().cursor()));
}

void HistoryScreen::draw_content() {
  sh().box(title_);
  std::string filters;
  if (!timeline_) {
    filters = "File: " + (filter_.file ? std::string(file_name(*filter_.file)) : "all") +
              "   Record: " + (filter_.record.empty() ? "any" : filter_.record) + "   ";
  }
  filters += "Person: " + (filter_.login.empty() ? "all" : filter_.login);
  const std::size_t n = shown_.size();
  put_text(sh(), kFilterRow, 1,
           screen_form(filters + "   " + std::to_string(n) + (n == 1 ? " entry" : " entries") +
                       ", newest first"),
           kLastColumn);
  put_text(sh(), kHeadingRow, 1,
           "    No When             Who        Why                           File", kLastColumn);
  list().draw(sh(), [this](int i) {
    const ShownEntry& s = shown_.at(static_cast<std::size_t>(i));
    const HistoryEntry& e = *s.entry;
    return right_in(std::to_string(e.seq), 6) + " " + when_text(e.time) + " " +
           cell(e.author.login, 10) + " " + cell(e.cause, 29) + " " + cell(entry_file(e), 12);
  });
  if (shown_.empty()) {
    const bool none = std::all_of(sources_.begin(), sources_.end(),
                                  [](const HistorySource& s) { return s.read.entries.empty(); });
    put_text(sh(), kListTop, 2,
             none ? "No history yet: the first save starts it" : "No entry is let through",
             kLastColumn - 1);
  }
  for (int r = kEntryRow; r < kMessageRow; ++r) sh().eb(r);
  if (const ShownEntry* s = current()) {
    const HistoryEntry& e = *s->entry;
    put_text(sh(), kEntryRow, 1,
             screen_form("Entry " + std::to_string(e.seq) + ", " + when_text(e.time, 19) + " by " +
                         who_text(e.author) + ", " + e.author.program + " " + e.author.version),
             kLastColumn);
    if (!s->changes.empty()) {
      put_text(sh(), kChangesHeadingRow, 1, kChangesHeading, kLastColumn);
      const std::size_t room = static_cast<std::size_t>(kChangesRows);
      for (std::size_t i = 0; i < s->changes.size() && i < room; ++i) {
        std::string row = change_row(s->changes[i]);
        if (i + 1 == room && s->changes.size() > room) {
          row = " ... and " + std::to_string(s->changes.size() - room + 1) +
                " more: Enter shows them all";
        }
        put_text(sh(), kChangesTop + static_cast<int>(i), 1, row, kLastColumn);
      }
    } else {
      std::string said;
      for (const auto& [name, value] : e.facts) {
        said += (said.empty() ? "" : "; ") + name + ": " + value;
      }
      const std::vector<std::string> lines = wrap_text(
          screen_form(said.empty() ? "No fields changed." : said), kLastColumn, kChangesRows + 1);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        put_text(sh(), kChangesHeadingRow + static_cast<int>(i), 1, lines[i], kLastColumn);
      }
    }
  }
  for (const HistorySource& source : sources_) {
    if (!source.fault.empty()) {
      put_text(sh(), kInfoRow, 1, "The history cannot be read (" + source.fault + ")", kLastColumn,
               true);
    } else if (!source.read.damage.empty()) {
      put_text(sh(), kInfoRow, 1,
               screen_form("The history is damaged at " + source.read.damage +
                           ": shown up to there, nothing past it undone"),
               kLastColumn, true);
    }
  }
}

bool HistoryScreen::open_entry() {
  const ShownEntry* s = current();
  if (!s) return false;
  EntryScreen screen(sh(), *s->entry, editor_unsaved_);
  screen.run();
  return true;
}

void HistoryScreen::next_file() {
  if (!filter_.file) {
    filter_.file = kDataFiles.front();
  } else {
    const auto at = std::find(kDataFiles.begin(), kDataFiles.end(), *filter_.file);
    filter_.file = at + 1 == kDataFiles.end() ? std::nullopt : std::optional(*(at + 1));
  }
  refilter();
}

bool HistoryScreen::next_person() {
  if (logins_.empty()) return false;
  const auto at = std::find(logins_.begin(), logins_.end(), filter_.login);
  if (at == logins_.end()) {
    filter_.login = logins_.front();
  } else {
    filter_.login = at + 1 == logins_.end() ? std::string() : *(at + 1);
  }
  refilter();
  return true;
}

void HistoryScreen::record_search() {
  draw();
  const std::string label = "Record (a part of its key, Enter alone for any): ";
  sh().eb(kFilterRow);
  put_text(sh(), kFilterRow, 1, label, static_cast<int>(label.size()), true);
  TextField field;
  field.row = kFilterRow;
  field.column = static_cast<int>(label.size()) + 1;
  field.width = kLastColumn - field.column;
  field.max_length = 40;
  const FieldResult typed = edit_text(sh(), field, filter_.record);
  filter_.record = typed.value;
  refilter();
}

bool HistoryScreen::undo() {
  const ShownEntry* s = current();
  if (!s) return false;
  const HistoryEntry& e = *s->entry;
  const std::string data_file = sources_.at(s->source).data_file;
  const std::int64_t seq = e.seq;
  const std::size_t fields = e.changes.size();
  const std::string question = "Undo entry " + std::to_string(seq) +
                               (fields > 0 ? ", its " + counted(fields, "field") : std::string());
  if (!ask_yes_no(sh(), kMessageRow, question)) return true;
  const std::optional<DataFile> file = data_file_named(e.file);
  const UndoResult u = undo_entry(sh().files(), data_file, seq);
  if (u.undone()) {
    if (file) undone_.push_back(*file);
    reread();
    list().set_cursor(0);
    say("Entry " + std::to_string(seq) + " undone: " + counted(fields, "field") +
        " put back as entry " + std::to_string(u.saved.entry));
  } else if (!u.refused.empty()) {
    std::string names;
    for (const MergeConflict& c : u.refused) {
      names += (names.empty() ? "" : ", ") + c.key + " " + c.field;
    }
    say(screen_form("Not undone, changed again since: " + names), true);
  } else {
    say(screen_form("Not undone: " + u.why), true);
  }
  return true;
}

// ---- one entry

EntryScreen::EntryScreen(Shell& sh, const HistoryEntry& entry, bool editor_unsaved)
    : ListScreen(sh, 7, 15, Leaving::kKeepsChanges),
      entry_(entry),
      editor_unsaved_(editor_unsaved) {
  for (const FieldChange& c : entry_.changes) {
    rows_.push_back(change_row(c));
    details_.push_back(screen_form(c.key + ", " + c.field + ": \"" + c.old_value + "\" => \"" +
                                   c.new_value + "\""));
  }
  for (const auto& [name, value] : entry_.facts) {
    rows_.push_back(cell(" " + name + ": " + value, kLastColumn));
    details_.push_back(screen_form(name + ": " + value));
  }
  list().resize(static_cast<int>(rows_.size()));
  set_commands({cursor_command("move")});
}

void EntryScreen::draw_content() {
  sh().box("ENTRY " + std::to_string(entry_.seq));
  const HistoryEntry& e = entry_;
  put_text(sh(), 4, 1,
           screen_form(e.time + "  " + who_text(e.author) + ", " + e.author.program + " " +
                       e.author.version),
           kLastColumn);
  put_text(sh(), 5, 1, screen_form(e.cause + (entry_file(e).empty() ? "" : ": " + entry_file(e))),
           kLastColumn);
  put_text(sh(), 6, 1, kChangesHeading, kLastColumn);
  list().draw(sh(), [this](int i) { return rows_.at(static_cast<std::size_t>(i)); });
  if (rows_.empty()) put_text(sh(), 7, 2, "No fields changed.", 40);
  sh().eb(22);
  sh().eb(23);
  if (!details_.empty()) {
    const std::vector<std::string> lines =
        wrap_text(details_.at(static_cast<std::size_t>(list().cursor())), kLastColumn, 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      put_text(sh(), 22 + static_cast<int>(i), 1, lines[i], kLastColumn);
    }
  }
}

}  // namespace crew
