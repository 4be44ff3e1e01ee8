/*
 * Opens and runs the editor of FORCE.INF. The opening function takes a lock, reads the file,
 * brings the shared view in step with the bytes read and only then builds the screen and runs it.
 * Keys change edit_, and the list is resized whenever its row count may have changed, so that
 * cursor and rows agree. Drawing reads the rows and totals back from edit_; saving and history
 * both work on force_, the kept file.
 */
#include "schedule/work_force_screen.h"

#include <utility>

#include "data/force_file.h"
#include "data/work_force.h"
#include "schedule/check_screen.h"
#include "schedule/edit_lock.h"
#include "schedule/edit_save.h"
#include "schedule/history_screen.h"
#include "schedule/task_chooser.h"
#include "schedule/task_row.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// The list takes rows 5 to 19, so the notice on row 20 is the first line below it; one more list
// row would run into it.
constexpr int kListTop = 5;
constexpr int kListRows = 15;
constexpr int kNoticeRow = 20;
constexpr int kShiftsRow = 21;
constexpr int kTotalsRow = 22;
constexpr int kReasonRow = 23;

}  // namespace

void work_force_screen(ScheduleState& st) {
  const std::string name = data_file_name(DataFile::kForce, st.sh.defaults, LoaderForm::kCrewset);
  // Taken before the file is read and held by this local until run() has returned; without a lock
  // nothing opens.
  std::optional<EditLock> lock = EditLock::take(st, name);
  if (!lock) return;
  auto kept = read_kept_file(st.sh.files(), name);
  if (!kept) {
    st.tell("FORCE.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  // The stops asked for below come from the view while the text to edit comes from `kept`, so both
  // must stem from the same bytes.
  st.reload_unless_read_as(*kept);
  const WorkplaceView& v = st.view;
  if (!v.crewlist.tasktable) {
    st.tell("TASK.INF cannot be loaded, and the work force is made of its tasks: press c", true);
    return;
  }
  std::string notice;
  // Unlike the task table, a missing job table does not keep the editor shut: an empty one stands
  // in and the notice says so.
  JobTable jobs;
  if (v.crewlist.jobtable) {
    jobs = *v.crewlist.jobtable;
  } else {
    notice = "JOBLIST.INF cannot be loaded: the costs count every wage as 0";
  }
  // Stays nullopt both when there is no file and when its bytes cannot be read as a work force.
  std::optional<std::string> workforce;
  if (kept->bytes) {
    if (auto read = read_force_file(*kept->bytes, name)) workforce = *read;
  }
  const bool stops = !v.stops_of(DataFile::kForce).empty();
  // A work force that was read and has no stops skips the findings; otherwise a false answer from
  // them leaves without opening the editor.
  if ((!workforce || stops) &&
      !findings_before_editing(st, DataFile::kForce,
                               workforce
                                   ? "The editor starts from the work force as it is, the rows "
                                     "CREWSET refuses marked"
                                   : "The editor starts from no tasks; a save keeps the old "
                                     "file as " +
                                         backup_name(name))) {
    return;
  }
  WorkForceScreen screen(st, std::move(*kept), std::move(workforce), *v.crewlist.tasktable,
                         std::move(jobs), std::move(notice));
  screen.look_only(lock->look_only());
  screen.say(lock->notice());
  screen.run();
}

// edit_ is built from the members tasks_ and jobs_, since the parameters are already moved from.
// This needs both declared before edit_ in the class.
WorkForceScreen::WorkForceScreen(ScheduleState& st, KeptFile force,
                                 std::optional<std::string> workforce, TaskTable tasks,
                                 JobTable jobs, std::string notice)
    : ListScreen(st.sh, kListTop, kListRows),
      st_(st),
      force_(std::move(force)),
      tasks_(std::move(tasks)),
      jobs_(std::move(jobs)),
      edit_(std::move(workforce), tasks_, jobs_),
      notice_(std::move(notice)) {
  list().resize(edit_.size());
  // Commands that edit or save are wrapped in changing(); the cursor and history are not. remove
  // and move return their own bool, false when nothing was done.
  set_commands({
      cursor_command("move"),
      changing({{Key::letter('a')}, "add", acts([this] { add(); })}),
      changing({{Key::letter('r')}, "remove", [this](const ScreenKey&) { return remove(); }}),
      changing({{Key::letter('u'), Key::letter('d')},
                "up/down",
                [this](const ScreenKey& key) { return move(key); }}),
      changing({{Key::letter('s')}, "save", acts([this] { save(); })}),
      {{Key::letter('h')}, "history", acts([this] { history(); })},
  });
}

void WorkForceScreen::draw_content() {
  sh().box("WORK FORCE");
  put_text(sh(), 4, 1, task_row_heading(), kLastColumn);
  list().draw(
      sh(), [this](int i) { return task_row(edit_.facts(edit_.task_at(i))); },
      [this](int i) { return !edit_.refusal(i).empty(); });
  if (edit_.size() == 0) put_text(sh(), kListTop, 2, "No tasks yet: press a to add one", 60);
  sh().eb(kNoticeRow);
  if (!notice_.empty()) put_text(sh(), kNoticeRow, 1, notice_, kLastColumn, true);

  // Indexes 1 to 4 are the shifts and 0 counts positions on none of them, shown only when there
  // are some.
  const std::array<int, 5>& shifts = edit_.positions_by_shift();
  std::string by_shift = "Positions by shift:";
  for (int s = 1; s <= 4; ++s) {
    by_shift += "  " + shift_word(s) + " " + std::to_string(shifts[static_cast<std::size_t>(s)]);
  }
  if (shifts[0] != 0) by_shift += "  None " + std::to_string(shifts[0]) + " (never filled)";
  sh().eb(kShiftsRow);
  put_text(sh(), kShiftsRow, 1, by_shift, kLastColumn);
  sh().eb(kTotalsRow);
  const std::string totals = "Tasks " + std::to_string(edit_.size()) + " (at most " +
                             std::to_string(kMaxWorkForce) + ")   Positions " +
                             std::to_string(edit_.positions()) + "   Per hour " +
                             money_text(edit_.cost());
  put_text(sh(), kTotalsRow, 1, totals, kLastColumn);
  draw_unsaved(kTotalsRow);

  sh().eb(kReasonRow);
  const int row = list().cursor();
  // The size is tested first because an empty list has no row to ask about.
  if (edit_.size() > 0 && !edit_.refusal(row).empty()) {
    put_text(sh(), kReasonRow, 1, "! Row " + std::to_string(row + 1) + ": " + edit_.refusal(row),
             kLastColumn, true);
  }
}

void WorkForceScreen::add() {
  TaskChooser chooser(sh(), edit_, tasks_.taskcount);
  const std::optional<int> t = chooser.choose();
  if (!t) return;
  // The task goes below the cursor: with the cursor on index 0 it is inserted at 1 and reported as
  // row 2. An empty list has no row to follow, so it takes index 0.
  const int at = edit_.size() == 0 ? 0 : list().cursor() + 1;
  if (auto refused = edit_.insert(at, *t)) {
    say(*refused, true);
    return;
  }
  // Resized before the cursor is set, as a task added at the end lies beyond the old row count.
  list().resize(edit_.size());
  list().set_cursor(at);
  say("Task " + std::to_string(*t) + " added as row " + std::to_string(at + 1));
}

bool WorkForceScreen::remove() {
  if (edit_.size() == 0) return false;
  const int row = list().cursor();
  // Worded before the removal, after which this index would name the next task or none.
  say("Task " + std::to_string(edit_.task_at(row)) + " removed from row " +
      std::to_string(row + 1));
  edit_.remove(row);
  list().resize(edit_.size());
  return true;
}

bool WorkForceScreen::move(const ScreenKey& key) {
  // Only "u" and "d" are bound to this method, so any letter but "u" means down.
  const int delta = key.letter() == 'u' ? -1 : 1;
  if (!edit_.move(list().cursor(), delta)) return false;
  // The cursor follows the task, so pressing the key again carries the same one further.
  list().set_cursor(list().cursor() + delta);
  return true;
}

void WorkForceScreen::history() {
  RecordKey key;
  key.file = DataFile::kForce;
  key.key = "work force";
  if (record_history(st_, std::move(key), "THE WORK FORCE", edit_.changed())) {
    const Said said = follow_file_now(
        sh(), force_,
        edit_.changed() ? std::optional(force_file_bytes(edit_.workforce())) : std::nullopt, {},
        take_merged());
    say(said.line, said.alert);
  }
}

// The function returned captures this screen and must not outlive it. `now` becomes the saved
// state to compare with and `merged` the rows shown; if `merged` cannot be read it returns false
// before edit_ is touched.
TakeMerged WorkForceScreen::take_merged() {
  return [this](const std::string& merged, const std::optional<std::string>& now) {
    std::optional<std::string> saved;
    if (now) {
      auto read = read_force_file(*now, force_.dos_name);
      if (read) saved = *read;
    }
    auto workforce = read_force_file(merged, force_.dos_name);
    if (!workforce) return false;
    edit_.rebase(std::move(saved), *workforce);
    list().resize(edit_.size());
    return true;
  };
}

void WorkForceScreen::save() {
  std::optional<Refusal> refusal;
  // Single rows are checked before the work force as a whole, because a refused row gives the
  // cursor a place to go: index 19 is reported as row 20 and the action moves there. The fit fault
  // names no row, so its action is empty.
  if (std::optional<int> row = edit_.first_refused()) {
    refusal =
        Refusal{"Not saved: row " + std::to_string(*row + 1) + " keeps CREWSET from running it",
                [this, at = *row] { list().set_cursor(at); }};
  } else if (auto fault = workforce_fit_fault(edit_.workforce(), tasks_)) {
    refusal = Refusal{"Not saved: CREWSET would stop with " + fault->message(), {}};
  }
  save_edit(*this, sh().files(), force_,
            {.refusal = std::move(refusal),
             .changed = edit_.changed(),
             .bytes = [this] { return force_file_bytes(edit_.workforce()); },
             .check_workplace = false,
             .mark_saved = [this] { edit_.mark_saved(); },
             .cause = "work force edited in SCHEDULE",
             .take_merged = take_merged()});
}

}  // namespace crew
