/*
 * Takes the lock of a data file and turns the outcome into no editor, one that only looks, or one
 * that holds the lock. When another program holds it, the user's answer on the lock screen decides
 * which.
 */
#include "schedule/edit_lock.h"

#include "data/file_names.h"
#include "save/lock_record.h"
#include "schedule/lock_screen.h"
#include "widgets/screen_text.h"

namespace crew {

std::optional<EditLock> EditLock::take(ScheduleState& st, const std::string& dos_name) {
  const std::string file = own_name(dos_name);
  RecordedLock r = take_lock_recorded(st.sh.files(), dos_name, "edited");
  if (r.lock.fault) {
    st.tell(file + " cannot be locked for editing: its lock file " + own_name(lock_name(dos_name)) +
                " cannot be made (" + r.lock.fault->error + ")",
            true);
    return std::nullopt;
  }
  EditLock lock;
  if (r.lock.holder) {
    LockScreen screen(st, dos_name, *r.lock.holder);
    switch (screen.choose()) {
      case LockScreen::Choice::kBack:
        return std::nullopt;
      case LockScreen::Choice::kLook:
        lock.look_only_ =
            screen_form("Look only: " + file + " is held by " + holder_words(screen.holder()));
        return lock;
      case LockScreen::Choice::kTaken:
        // The screen has taken the lock itself, so its result replaces r and the lines below serve
        // both ways of getting it.
        r = std::move(screen.taken());
        break;
    }
  }
  lock.held_ = std::move(r.lock.held);
  lock.notice_ = screen_form(taken_over_text(r));
  return lock;
}

}  // namespace crew
