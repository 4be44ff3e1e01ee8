/*
 * Shows who holds the lock on a data file and offers ways past it: try again, look without
 * editing, or take over. Both attempts at the lock end in tried(), which either keeps the lock and
 * leaves the screen or stores the holder it now found. The text and the quiet test read that same
 * holder, so a failed try changes what is drawn and whom a take-over would be judged against.
 * choose() returns whatever the commands left in choice_.
 */
#include "schedule/lock_screen.h"

#include <utility>

#include "data/file_names.h"
#include "history/lock_file.h"
#include "platform/posix/process_facts.h"
#include "schedule/edit_lock.h"
#include "widgets/screen_text.h"
#include "widgets/text_field.h"

namespace crew {

namespace {

constexpr int kHolderTop = 5;
constexpr int kChoicesTop = 10;
constexpr int kConfirmRow = 15;

}  // namespace

LockScreen::LockScreen(ScheduleState& st, std::string dos_name, LockHolder holder)
    : ListScreen(st.sh, kHolderTop, 1, Leaving::kKeepsChanges),
      st_(st),
      dos_name_(std::move(dos_name)),
      file_(own_name(dos_name_)),
      holder_(std::move(holder)) {
  // The list has no entries: the text comes from draw_content() and only the commands act.
  list().resize(0);
  set_commands({
      {{Key::letter('w')}, "wait", acts([this] { wait(); })},
      {{Key::letter('l')}, "look without editing", acts([this] {
         choice_ = Choice::kLook;
         leave();
       })},
      {{Key::letter('t')}, "take over", [this](const ScreenKey&) { return take_over(); }},
  });
}

LockScreen::Choice LockScreen::choose() {
  // Set anew on each call, so leaving without a choice reads as kBack and not as an earlier
  // result.
  choice_ = Choice::kBack;
  run();
  return choice_;
}

void LockScreen::draw_content() {
  sh().box(file_ + " IS IN USE");
  for (int r = 4; r < ListScreen::kMessageRow; ++r) sh().eb(r);
  // One reading of the clock serves the whole drawing, so the ages shown agree with each other.
  const std::int64_t now = seconds_now();
  const std::vector<std::string> lines =
      wrap_text(screen_form(holder_text(dos_name_, holder_, now)), kLastColumn, 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    put_text(sh(), kHolderTop + static_cast<int>(i), 1, lines[i], kLastColumn);
  }
  std::string life = "Its lock file " + std::string(lock_name(file_)) + " was last touched " +
                     duration_text(now - holder_.touched) + " ago";
  if (holder_.known) {
    life = "By " + holder_.author.program + " " + holder_.author.version + ", process " +
           std::to_string(holder_.pid) + ". " + life + "; a program that runs touches it every " +
           "minute.";
  }
  // Starts at row 7, so the holder's text above has rows 5 and 6 only; two lines here end at row
  // 8, clear of the choices at row 10.
  const std::vector<std::string> more = wrap_text(screen_form(life), kLastColumn, 2);
  for (std::size_t i = 0; i < more.size(); ++i) {
    put_text(sh(), kHolderTop + 2 + static_cast<int>(i), 1, more[i], kLastColumn);
  }
  put_text(sh(), kChoicesTop, 1, "w  waits: the lock is tried again, for a moment at each w.",
           kLastColumn);
  put_text(sh(), kChoicesTop + 1, 1,
           "l  opens the editor to look without editing: every change is refused.", kLastColumn);
  // The same test that take_over() makes, but as of this drawing.
  put_text(sh(), kChoicesTop + 2, 1,
           lock_is_quiet(holder_, now)
               ? "t  takes the lock over once you type yes: no sign of life for " +
                     duration_text(now - holder_.touched) + "."
               : "t  takes the lock over once it has shown no sign of life for " +
                     duration_text(kQuietSeconds) + ".",
           kLastColumn);
}

void LockScreen::wait() {
  tried(take_lock_waiting_recorded(sh().files(), dos_name_, "edited", EditLock::kWaitMs));
}

bool LockScreen::take_over() {
  const std::int64_t now = seconds_now();
  // Tested again at the key press, since time has passed since the drawing and the holder may have
  // changed.
  if (!lock_is_quiet(holder_, now)) {
    say("Not taken over: a sign of life " + duration_text(now - holder_.touched) +
            " ago; it may be once quiet " + duration_text(kQuietSeconds),
        true);
    return true;
  }
  draw();
  const std::string question =
      screen_form("Type yes and Enter to take over the lock of " + holder_words(holder_) + ":");
  put_text(sh(), kConfirmRow, 1, question, kLastColumn, true);
  TextField field;
  field.row = kConfirmRow + 1;
  field.column = 1;
  field.width = 4;
  field.max_length = 3;
  const FieldResult typed = edit_text(sh(), field, "");
  std::string word = typed.value;
  // Lowers ASCII capitals only, so "YES" counts too: 'Y' is 89, and 89 - 65 + 97 gives 121, 'y'.
  for (char& ch : word) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  // Esc refuses even when the field already holds yes.
  if (typed.end == FieldEnd::kEsc || word != "yes") {
    say("Not taken over: type yes to take the lock over", true);
    return true;
  }
  tried(take_over_recorded(sh().files(), dos_name_, "edited", holder_));
  return true;
}

void LockScreen::tried(RecordedLock r) {
  if (r.lock.held) {
    taken_ = std::move(r);
    choice_ = Choice::kTaken;
    leave();
  } else if (r.lock.holder) {
    // The lock may have passed to someone else meanwhile, so later quiet tests must use this
    // holder.
    holder_ = *r.lock.holder;
    say("Still in use: " + screen_form(holder_words(holder_)) + " holds the lock");
  } else if (r.lock.fault) {
    say("The lock file cannot be made (" + r.lock.fault->error + ")", true);
  }
}

}  // namespace crew
