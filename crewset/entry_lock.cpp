/*
 * Obtains the lock for a work-force entry, or lets the user settle how to go on when another holds
 * it. As long as the latest try names a holder, the loop draws the held screen, reads a key and
 * then tries again, returns with a runs-only reason, or attempts a takeover. A message set in one
 * round appears on the screen of the next. Once no holder is left, the lock and the takeover
 * notice pass to the caller.
 */
#include "crewset/entry_lock.h"

#include <utility>

#include "data/file_names.h"
#include "history/lock_file.h"
#include "platform/posix/process_facts.h"
#include "save/lock_record.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

constexpr int kWaitMs = 2000;
constexpr int kMessageRow = 20;
constexpr int kConfirmRow = 22;

// The screen of a lock another holds: who, and the choices.
void draw_held(Shell& sh, const std::string& dos_name, const LockHolder& holder,
               const std::string& message) {
  Console& con = sh.console();
  sh.box("FORCE.INF IS IN USE");
  const std::int64_t now = seconds_now();
  const std::vector<std::string> lines =
      wrap_text(screen_form(holder_text(dos_name, holder, now)), 79, 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    con.locate(5 + static_cast<int>(i), 1);
    con.write(lines[i]);
  }
  con.locate(8, 1);
  con.write("Its lock file was last touched " + duration_text(now - holder.touched) + " ago.");
  // Uses the same `now` as the ages written above, so the menu wording agrees with the times on
  // the screen.
  const bool quiet = lock_is_quiet(holder, now);
  con.locate(11, 1);
  sh.center("Wait, and try for the lock again");
  sh.center("Enter a work force for these runs only");
  sh.center(quiet ? "Take the lock over" : "Take the lock over, once quiet 10 minutes");
  sh.center("Main menu");
  if (!message.empty()) {
    con.locate(kMessageRow, 1);
    sh.set_foreground(sh.hicolor);
    con.write(message.substr(0, 79));
    sh.set_foreground(sh.fgcolor);
  }
}

}  // namespace

EntryLock take_entry_lock(Shell& sh, const std::string& dos_name) {
  EntryLock lock;
  RecordedLock r = take_lock_recorded(sh.files(), dos_name, "edited");
  std::string message;
  while (r.lock.holder) {
    const LockHolder holder = *r.lock.holder;
    draw_held(sh, dos_name, holder, message);
    message.clear();
    // menu_key counts from 1, so "w" gives 1 and index 0.
    const char key = "wet"[sh.menu_key("wet") - 1];
    if (key == 'w') {
      RecordedLock again = take_lock_waiting_recorded(sh.files(), dos_name, "edited", kWaitMs);
      if (again.lock.holder) message = "Still in use";
      r = std::move(again);
    } else if (key == 'e') {
      lock.runs_only = screen_form("FORCE.INF is held by " + holder_words(holder));
      // Checked again with a fresh clock, because the user may have sat at the screen since it was
      // drawn.
      return lock;
    } else if (!lock_is_quiet(holder, seconds_now())) {
      message = "Not taken over: it showed a sign of life " +
                duration_text(seconds_now() - holder.touched) + " ago";
      sh.errtune();
    } else {
      Console& con = sh.console();
      con.locate(kConfirmRow, 1);
      con.write(screen_form("Type YES to take over the lock of " + holder_words(holder) + ": "));
      std::string typed = sh.devices().keyboard.read_line(3);
      // Lets "yes" pass as "YES"; the read above asks for three characters.
      for (char& ch : typed) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
      if (typed != "YES") {
        message = "Not taken over";
        continue;
      }
      RecordedLock taken = take_over_recorded(sh.files(), dos_name, "edited", holder);
      if (taken.lock.holder) message = "The lock changed meanwhile";
      // A takeover that yields neither a lock nor a holder leaves `r` as it was, so the held
      // screen returns instead of the loop ending.
      if (taken.lock.held || taken.lock.holder) r = std::move(taken);
    }
  }
  lock.held = std::move(r.lock.held);
  lock.notice = screen_form(taken_over_text(r));
  return lock;
}

}  // namespace crew
