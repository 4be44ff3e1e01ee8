#pragma once

#include <optional>
#include <string>
#include <utility>

#include "explain/loaded_workplace.h"
#include "schedule/workplace_activity.h"
#include "schedule/workplace_view.h"
#include "shell/shell.h"

namespace crew {

// What SCHEDULE holds while it runs: the shell, and the workplace as it was
// when the menu was last entered.
struct ScheduleState {
  explicit ScheduleState(Shell& shell) : sh(shell) {}
  ScheduleState(const ScheduleState&) = delete;
  ScheduleState& operator=(const ScheduleState&) = delete;

  // Loads the workplace afresh and takes DEFAULT.INF's settings: its colours,
  // sound, type-ahead and drives when the programs would load it without a
  // stop; otherwise the start-up colours (7 on 0, highlight 7), silent and
  // without type-ahead. The screen's colours are set; the activity is read.
  // The first time, the stale temporaries of the workplace's folders are
  // removed before it is loaded for good (remove_stale_temporaries), as every
  // program does as it starts.
  void reload();
  // Loads the workplace afresh when the view was not loaded from `kept` as
  // it is: an editor opened long after the menu was drawn starts from the
  // file it has just read (under its lock), never from an older one.
  void reload_unless_read_as(const KeptFile& kept) {
    if (!view.read_as(kept)) reload();
  }

  // A line for the menu's message row, shown the next time the menu is
  // drawn (why a screen did not open, what was written); with `alert` the
  // error tune sounds with it.
  void tell(std::string text, bool alert = false) {
    notice = std::move(text);
    notice_alert = alert;
  }

  // Records in the history the changes made to the data files outside the
  // family since it last recorded them (record_outside_changes), once, as
  // SCHEDULE starts, under the workplace's lock (at a later entry of the
  // menu when another program is saving); the menu's message row says what
  // was recorded, or that the history cannot be written.
  void record_outside_changes_once();

  Shell& sh;
  WorkplaceView view;
  // Who holds which data file, and whether the history holds; read with the
  // view.
  WorkplaceActivity activity;
  bool outside_recorded = false;
  std::string notice;
  bool notice_alert = false;
  // The answers of the last run of the results ("r") or of the last run
  // posted ("b"), offered again at the next; none until the first. Where
  // they come from: "the last results shown", "the run just posted".
  std::optional<explain::Answers> last_answers;
  std::string last_answers_from;

 private:
  bool swept_ = false;  // the stale temporaries were removed
};

}  // namespace crew
