#pragma once

#include <memory>
#include <optional>
#include <string>

#include "history/lock_file.h"
#include "save/lock_record.h"
#include "schedule/schedule_state.h"
#include "widgets/list_screen.h"

namespace crew {

// The screen that a data file another program holds opens instead of its
// editor: "EMPLFILE.INF is being edited by Jane Doe (jdoe) on OFFICE-2 since
// 14:05 (12 minutes)", the holder's program and its last sign of life, and
// the choices: "w" waits (tries for the lock again, for a moment, and says
// who holds it still), "l" looks without editing, "t" takes the lock over
// once it has shown no sign of life for kQuietSeconds, after "yes" is typed
// (refused before, saying when it may be), Esc goes back.
class LockScreen : public ListScreen {
 public:
  enum class Choice { kBack, kTaken, kLook };

  LockScreen(ScheduleState& st, std::string dos_name, LockHolder holder);

  // Runs the screen until a choice is made.
  Choice choose();
  // The lock, once kTaken.
  RecordedLock& taken() { return taken_; }
  const LockHolder& holder() const { return holder_; }

 private:
  void draw_content() override;
  void wait();
  bool take_over();
  // After a try for the lock: taken, or held by whom now.
  void tried(RecordedLock r);

  ScheduleState& st_;
  std::string dos_name_;
  std::string file_;  // its own name, "EMPLFILE.INF"
  LockHolder holder_;
  RecordedLock taken_;
  Choice choice_ = Choice::kBack;
};

}  // namespace crew
