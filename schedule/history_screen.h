#pragma once

#include <optional>
#include <string>
#include <vector>

#include "schedule/history_view.h"
#include "schedule/schedule_state.h"
#include "widgets/list_screen.h"

namespace crew {

// "h" in the menu: the workplace's history (history_view.h), newest first.
void history_screen(ScheduleState& st);

// "h" on a row of a list: that record's own timeline, titled `title` ("12
// SMITH JOHN", "JOB 4"). `unsaved`: the editor it is opened from has changes
// not saved, so that "m" asks first. True when an undo made there changed
// the record's file, which the editor then follows (save_merge.h).
bool record_history(ScheduleState& st, RecordKey record, const std::string& title, bool unsaved);

// The history screen: one entry a row (its number, when, who, why, which
// file, how many fields), the fields of the entry under the cursor old and
// new side by side below, and what filters the entries above. Keys: the
// cursor keys; Enter the entry's every field and fact (EntryScreen); "f"
// the entries of one file, the next each time, then all again; "p" those of
// one person likewise; "/" those that change a record whose key holds the
// text typed; "u" undoes the entry under the cursor after "Undo entry N
// (Y/N) ?" (undo_entry, as a new entry) and says what it did or which fields
// it refused; Esc back. A record's timeline has no "f" and "/": it shows the
// entries that changed the record, followed back through changes of an
// employee's seniority and name. A history damaged by hand is said on the
// row under the list: the entries before the damage are shown, and none
// past it is undone.
class HistoryScreen : public ListScreen {
 public:
  static constexpr int kListTop = 6;
  static constexpr int kListRows = 8;

  HistoryScreen(ScheduleState& st, std::optional<RecordKey> timeline, std::string title,
                bool editor_unsaved);

  // The entries shown, newest first.
  const std::vector<ShownEntry>& shown() const { return shown_; }
  // The files an undo made here changed.
  const std::vector<DataFile>& undone() const { return undone_; }

 private:
  void draw_content() override;
  bool unsaved() const override { return editor_unsaved_; }
  void reread();
  void refilter();
  const ShownEntry* current() const;
  bool open_entry();
  void next_file();
  bool next_person();
  void record_search();
  bool undo();

  ScheduleState& st_;
  std::optional<RecordKey> timeline_;
  std::string title_;
  bool editor_unsaved_;
  std::vector<HistorySource> sources_;
  std::vector<std::string> logins_;
  HistoryFilter filter_;
  std::vector<ShownEntry> shown_;
  std::vector<DataFile> undone_;
};

// One entry in full: when, who with which program, why, which file, every
// field it changed, old and new side by side, and its facts; the row under
// the cursor in full below the list. Esc back.
class EntryScreen : public ListScreen {
 public:
  EntryScreen(Shell& sh, const HistoryEntry& entry, bool editor_unsaved);

 private:
  void draw_content() override;
  bool unsaved() const override { return editor_unsaved_; }

  const HistoryEntry& entry_;
  std::vector<std::string> rows_;     // each as the list shows it
  std::vector<std::string> details_;  // each in full
  bool editor_unsaved_;
};

// A change's row: the record, the field, the old and the new value in
// columns, in the screen's character set.
std::string change_row(const FieldChange& c);

}  // namespace crew
