#pragma once

#include <memory>
#include <optional>
#include <string>

#include "history/lock_file.h"
#include "schedule/schedule_state.h"

namespace crew {

// The lock of the data file that an editor of SCHEDULE has open: taken when
// the editor opens (take_lock "edited"), held and touched every minute while
// it is open, so that another program wanting the file sees who edits it,
// and given back when it closes. The editor's save holds it again.
class EditLock {
 public:
  // How long "w" on the lock screen waits for the lock before it asks again.
  static constexpr int kWaitMs = 2000;

  // Takes the lock of the data file `dos_name`. When another holds it, the
  // lock screen (lock_screen.h) says who and since when, and offers to wait,
  // to look without editing, and to take over a lock that has been quiet
  // for kQuietSeconds. nullopt when the user goes back, or when the lock file
  // cannot be made or read (the menu's message row says why). A lock taken
  // over, stale or chosen, is recorded in the history (save/lock_record.h).
  static std::optional<EditLock> take(ScheduleState& st, const std::string& dos_name);

  EditLock(EditLock&&) = default;
  EditLock& operator=(EditLock&&) = default;

  // Why nothing can be changed, for an editor opened to look at only
  // ("Look only: Rick Roe (rroe) on OFFICE-2 is editing EMPLFILE.INF");
  // empty when the editor edits.
  const std::string& look_only() const { return look_only_; }
  // A line for the editor's first message: a lock taken over and its record,
  // or why the record could not be made; empty when there is none.
  const std::string& notice() const { return notice_; }

 private:
  EditLock() = default;

  std::unique_ptr<HeldLock> held_;
  std::string look_only_;
  std::string notice_;
};

}  // namespace crew
