#include "schedule/work_force_screen.h"

#include <utility>

#include "data/force_file.h"
#include "data/work_force.h"
#include "widgets/screen_text.h"
#include "schedule/check_screen.h"
#include "schedule/task_chooser.h"
#include "schedule/task_row.h"
#include "shell/escape.h"

namespace crew {

namespace {

constexpr int kListTop = 5;
constexpr int kListRows = 15;
constexpr int kNoticeRow = 20;
constexpr int kShiftsRow = 21;
constexpr int kTotalsRow = 22;
constexpr int kReasonRow = 23;
constexpr int kMessageRow = 24;

}  // namespace

void work_force_screen(ScheduleState& st) {
  const WorkplaceView& v = st.view;
  if (!v.crewlist.tasktable) {
    st.tell("TASK.INF cannot be loaded, and the work force is made of its tasks: press c", true);
    return;
  }
  std::string notice;
  JobTable jobs;
  if (v.crewlist.jobtable) {
    jobs = *v.crewlist.jobtable;
  } else {
    notice = "JOBLIST.INF cannot be loaded: the costs count every wage as 0";
  }
  const std::string name = data_file_name(DataFile::kForce, st.sh.defaults, LoaderForm::kCrewset);
  auto kept = read_kept_file(st.sh.files(), name);
  if (!kept) {
    st.tell("FORCE.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  std::optional<std::string> workforce;
  if (kept->bytes) {
    if (auto read = read_force_file(*kept->bytes, name)) workforce = *read;
  }
  const bool stops = !v.stops_of(reading::DataFile::kForce).empty();
  if ((!workforce || stops) &&
      !findings_before_editing(st, reading::DataFile::kForce,
                               workforce ? "The editor starts from the work force as it is, the "
                                           "rows that keep CREWSET from running it marked."
                                         : "The editor starts from an empty work force; saving "
                                           "it replaces FORCE.INF, the old one kept as "
                                           "FORCE.BAK.")) {
    return;
  }
  WorkForceScreen screen(st, std::move(*kept), std::move(workforce), *v.crewlist.tasktable,
                         std::move(jobs), std::move(notice));
  screen.run();
}

WorkForceScreen::WorkForceScreen(ScheduleState& st, KeptFile force,
                                 std::optional<std::string> workforce, TaskTable tasks,
                                 JobTable jobs, std::string notice)
    : st_(st),
      sh_(st.sh),
      force_(std::move(force)),
      tasks_(std::move(tasks)),
      jobs_(std::move(jobs)),
      edit_(std::move(workforce), tasks_, jobs_),
      list_(kListTop, kListRows),
      notice_(std::move(notice)) {
  list_.resize(edit_.size());
}

void WorkForceScreen::draw() {
  sh_.box("WORK FORCE");
  put_text(sh_, 4, 1, task_row_heading(), kLastColumn);
  list_.draw(
      sh_, [this](int i) { return task_row(edit_.facts(edit_.task_at(i))); },
      [this](int i) { return !edit_.refusal(i).empty(); });
  if (edit_.size() == 0) put_text(sh_, kListTop, 2, "No tasks yet: press a to add one", 60);
  sh_.eb(kNoticeRow);
  if (!notice_.empty()) put_text(sh_, kNoticeRow, 1, notice_, kLastColumn, true);

  const std::array<int, 5>& shifts = edit_.positions_by_shift();
  std::string by_shift = "Positions by shift:";
  for (int s = 1; s <= 4; ++s) {
    by_shift += "  " + shift_word(s) + " " + std::to_string(shifts[static_cast<std::size_t>(s)]);
  }
  if (shifts[0] != 0) by_shift += "  None " + std::to_string(shifts[0]) + " (never filled)";
  sh_.eb(kShiftsRow);
  put_text(sh_, kShiftsRow, 1, by_shift, kLastColumn);
  sh_.eb(kTotalsRow);
  const std::string totals = "Tasks " + std::to_string(edit_.size()) + " (at most " +
                             std::to_string(kMaxWorkForce) + ")   Positions " +
                             std::to_string(edit_.positions()) + "   Per hour" +
                             money_text(edit_.cost());
  put_text(sh_, kTotalsRow, 1, totals, kLastColumn);
  if (edit_.changed()) put_text(sh_, kTotalsRow, 62, "changed, not saved", 18, true);

  sh_.eb(kReasonRow);
  if (edit_.size() > 0 && !edit_.refusal(list_.cursor()).empty()) {
    put_text(sh_, kReasonRow, 1,
             "! Row " + std::to_string(list_.cursor() + 1) + ": " + edit_.refusal(list_.cursor()),
             kLastColumn, true);
  }
  sh_.eb(kMessageRow);
  if (!message_.empty()) put_text(sh_, kMessageRow, 1, message_, kLastColumn, true);
  const KeyName keys[] = {{"\x18\x19 PgUp PgDn", "move"},
                          {"a", "add"},
                          {"r", "remove"},
                          {"u d", "up/down"},
                          {"s", "save"},
                          {"Esc", "back"}};
  key_row(sh_, keys);
}

void WorkForceScreen::say(std::string text, bool alert) {
  message_ = std::move(text);
  if (alert) sh_.errtune();
}

void WorkForceScreen::add() {
  TaskChooser chooser(sh_, edit_, tasks_.taskcount);
  const std::optional<int> t = chooser.run();
  if (!t) return;
  const int at = edit_.size() == 0 ? 0 : list_.cursor() + 1;
  if (auto refused = edit_.insert(at, *t)) {
    say(*refused, true);
    return;
  }
  list_.resize(edit_.size());
  list_.set_cursor(at);
  say("Task " + std::to_string(*t) + " added as row " + std::to_string(at + 1), false);
}

void WorkForceScreen::save() {
  if (std::optional<int> row = edit_.first_refused()) {
    list_.set_cursor(*row);
    say("Not saved: row " + std::to_string(*row + 1) + " keeps CREWSET from running it", true);
    return;
  }
  if (auto fault = workforce_fit_fault(edit_.workforce(), tasks_)) {
    say("Not saved: CREWSET would stop with " + fault->message(), true);
    return;
  }
  if (!edit_.changed()) {
    say("No changes to save", false);
    return;
  }
  const SaveResult r = save_kept_file(sh_.files(), force_, force_file_bytes(edit_.workforce()));
  if (r.saved()) edit_.mark_saved();
  say(r.message, !r.saved());
}

bool WorkForceScreen::handle(const ScreenKey& key) {
  message_.clear();
  if (list_.navigate(key)) return true;
  if (key.is_esc()) return !may_leave(sh_, edit_.changed(), kMessageRow);
  switch (key.letter()) {
    case 'm':
      if (may_leave(sh_, edit_.changed(), kMessageRow)) throw MenuEscape{};
      return true;
    case 'a':
      add();
      return true;
    case 'r':
      if (edit_.size() == 0) break;
      say("Task " + std::to_string(edit_.task_at(list_.cursor())) + " removed from row " +
              std::to_string(list_.cursor() + 1),
          false);
      edit_.remove(list_.cursor());
      list_.resize(edit_.size());
      return true;
    case 'u':
    case 'd': {
      const int delta = key.letter() == 'u' ? -1 : 1;
      if (!edit_.move(list_.cursor(), delta)) break;
      list_.set_cursor(list_.cursor() + delta);
      return true;
    }
    case 's':
      save();
      return true;
    default:
      break;
  }
  sh_.errtune();
  return true;
}

void WorkForceScreen::run() {
  do {
    draw();
  } while (handle(read_command_key(sh_)));
}

}  // namespace crew
