#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "schedule/history_view.h"
#include "schedule/schedule_state.h"
#include "widgets/viewer.h"

namespace crew {

// "h" in the menu: the workplace's history (history_view.h), newest first.
void history_screen(ScheduleState& st);

// "h" on a row of a list: that record's own timeline, titled `title` ("12
// SMITH JOHN", "JOB 4"). `unsaved`: the editor it is opened from has changes
// not saved, so that "m" asks first. True when an undo made there changed
// the record's file, which the editor then follows (save_merge.h).
bool record_history(ScheduleState& st, RecordKey record, const std::string& title, bool unsaved);

// The history screen, in the viewer (widgets/viewer.h), so that it scrolls,
// searches, filters ("&"), goes to an entry ("#7"), tags and prints as the
// results do: one entry a row (its number, when, who, why, which file), the
// fields of the entry under the cursor old and new side by side below, and
// above what filters the entries. Its own keys, which the viewer's do not
// take: Enter the entry's every field and fact (entry_screen); "f" the
// entries of one file, the next each time, then all again; "w" those of one
// person (who) likewise; "k" those that change a record whose key holds the
// text typed; "u" undoes the entry under the cursor after "Undo entry N
// (Y/N) ?" (undo_entry, as a new entry) and says what it did or which fields
// it refused; Esc back. A record's timeline has no "f" and "k": it shows the
// entries that changed the record, followed back through changes of an
// employee's seniority and name. A history damaged by hand is said on the
// row under the filters: the entries before the damage are shown, and none
// past it is undone.
class HistoryScreen {
 public:
  static constexpr int kHeadingRows = 3;  // the filters, what the history says, the columns
  static constexpr int kDetailRows = 8;   // the entry's author, its fields' heading, six fields

  HistoryScreen(ScheduleState& st, std::optional<RecordKey> timeline, std::string title,
                bool editor_unsaved);
  HistoryScreen(const HistoryScreen&) = delete;
  HistoryScreen& operator=(const HistoryScreen&) = delete;

  // Shows the history until Esc ("m" goes to the menu).
  void show();

  // The entries shown, newest first.
  const std::vector<ShownEntry>& shown() const { return shown_; }
  // The files an undo made here changed.
  const std::vector<DataFile>& undone() const { return undone_; }

 private:
  ViewerContent content();
  std::vector<ViewerLine> lines() const;
  std::vector<std::string> heading() const;
  std::vector<std::string> detail(std::size_t line) const;
  void reread();
  void refilter();
  // The entries shown anew, the cursor on `seq`'s entry or the first after.
  void show_anew(std::int64_t seq);
  bool open_entry(std::size_t line);
  bool next_file(std::size_t line);
  bool next_person(std::size_t line);
  bool record_search(std::size_t line);
  bool undo(std::size_t line);

  ScheduleState& st_;
  std::optional<RecordKey> timeline_;
  std::string title_;
  bool editor_unsaved_;
  std::vector<HistorySource> sources_;
  std::vector<std::string> logins_;
  HistoryFilter filter_;
  std::vector<ShownEntry> shown_;
  std::vector<DataFile> undone_;
  Viewer* viewer_ = nullptr;  // while show() runs
};

// One entry in full, in the viewer: when, who with which program, why, which
// file, every field it changed, old and new side by side, and its facts; the
// row under the cursor in full below the list. Esc back.
void entry_screen(Shell& sh, const HistoryEntry& entry, bool editor_unsaved);

// A change's row: the record, the field, the old and the new value in
// columns, in the screen's character set.
std::string change_row(const FieldChange& c);

}  // namespace crew
