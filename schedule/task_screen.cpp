/*
 * Runs the list of tasks and the form that edits one task, from reading the file to saving it.
 * tasks_screen takes the lock, reads the file, turns its tasks into a TaskEdit and hands both to
 * the browser, which owns them until the user leaves. A form works on the browser's own TaskEdit
 * by reference and writes each change into it at once, so the list, the findings and the save see
 * the same tasks. Tasks are numbered from 1 while list rows count from 0, hence the + 1 and - 1
 * throughout.
 */
#include "schedule/task_screen.h"

#include <utility>

#include "data/file_names.h"
#include "data/force_file.h"
#include "data/numeric.h"
#include "data/task_file.h"
#include "schedule/check_screen.h"
#include "schedule/edit_lock.h"
#include "schedule/edit_save.h"
#include "schedule/employee_edit.h"
#include "schedule/history_screen.h"
#include "schedule/problem_words.h"
#include "schedule/task_row.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// The list takes rows 5 to 22 (5 + 18 - 1), directly above the info row and the message row; a
// change to one of these numbers moves the others.
constexpr int kListTop = 5;
constexpr int kListRows = 18;
constexpr int kInfoRow = 23;
constexpr int kMessageRow = 24;

bool is_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

void tasks_screen(ScheduleState& st) {
  const std::string name = workplace_file_name(DataFile::kTasks, st.sh.defaults);
  // Taken before the file is read, and held in a local, so it lasts until the browser's run()
  // returns.
  std::optional<EditLock> lock = EditLock::take(st, name);
  if (!lock) return;
  auto kept = read_kept_file(st.sh.files(), name);
  if (!kept) {
    st.tell("TASK.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  // The tasks come from the view but the save works with the bytes in `kept`, so both must stem
  // from the same reading.
  st.reload_unless_read_as(*kept);
  const WorkplaceView& v = st.view;
  std::vector<Task> tasks;
  if (v.crewlist.tasktable) {
    for (int t = 1; t <= v.crewlist.tasktable->taskcount; ++t) {
      tasks.push_back(v.crewlist.tasktable->task(t));
    }
  }
  // Broken means no table at all or findings that stop the programs. The user can then still turn
  // back before any edit is made.
  const bool broken = !v.crewlist.tasktable || !v.stops_of(DataFile::kTasks).empty();
  if (broken &&
      !findings_before_editing(
          st, DataFile::kTasks,
          v.crewlist.tasktable ? "The editor starts from the tasks as they are, those the check "
                                 "names marked"
                               : "The editor starts from no tasks; a save keeps the old file "
                                 "as " +
                                     backup_name(name))) {
    return;
  }
  // Without a job table the jobs are empty and the count is -1, which keeps a missing job list
  // apart from one with 0 jobs.
  const JobTable jobs = v.crewlist.jobtable.value_or(JobTable{});
  const int jobcount = v.crewlist.jobtable ? jobs.jobcount : -1;
  TaskEdit edit(std::move(tasks), jobs, jobcount, v.crewset.workforce.value_or(""), broken);
  // `kept` and `edit` are moved away here; nothing below may use them.
  TaskBrowser browser(st, std::move(*kept), std::move(edit));
  browser.look_only(lock->look_only());
  browser.say(lock->notice());
  browser.run();
}

// ---- the browser

TaskBrowser::TaskBrowser(ScheduleState& st, KeptFile file, TaskEdit edit)
    : ListScreen(st.sh, kListTop, kListRows),
      st_(st),
      file_(std::move(file)),
      edit_(std::move(edit)) {
  // The list does not follow the edit by itself: each step that can change the number of tasks
  // must resize it again.
  list().resize(edit_.size());
  // Add, remove and save are wrapped as changing commands. Enter is not, so a form opens when only
  // looking too, and open_form passes the reason on to it.
  set_commands({
      cursor_command(""),
      {{Key::enter()}, "form", [this](const ScreenKey&) { return open_current(); }},
      changing({{Key::letter('a')}, "add", acts([this] { add(); })}),
      changing(
          {{Key::letter('r')}, "remove the last", [this](const ScreenKey&) { return remove(); }}),
      changing({{Key::letter('s')}, "save", acts([this] { save(); })}),
      {{Key::letter('h')}, "history", [this](const ScreenKey&) { return history(); }},
  });
}

void TaskBrowser::draw_content() {
  sh().box("TASKS");
  put_text(sh(), 4, 1, task_row_heading(), kLastColumn);
  // The second function tells which rows to mark: those whose task has findings.
  list().draw(
      sh(), [this](int i) { return task_row(edit_.facts(i + 1)); },
      [this](int i) { return !edit_.findings(i + 1).empty(); });
  if (edit_.size() == 0) put_text(sh(), kListTop, 2, "No tasks yet: press a to add one", 60);
  sh().eb(kInfoRow);
  std::string info = counted(static_cast<std::size_t>(edit_.size()), "task") + " (at most 100)";
  if (edit_.size() > 0) {
    const int t = list().cursor() + 1;
    const int uses = edit_.uses(t);
    info += "; task " + std::to_string(t) + " is " +
            (uses == 0   ? std::string("not in the work force")
             : uses == 1 ? std::string("in it once")
                         : "in it " + std::to_string(uses) + " times");
  }
  put_text(sh(), kInfoRow, 1, info, 60);
  draw_unsaved(kInfoRow);
}

bool TaskBrowser::open_current() {
  if (edit_.size() == 0) return false;
  open_form(list().cursor() + 1);
  return true;
}

// A new task goes last, so after a successful add the size is also its number: with 15 tasks
// before, the form opens on task 16. The resize comes first because open_form puts the cursor on
// that row.
void TaskBrowser::add() {
  if (auto refused = edit_.add()) {
    say(*refused, true);
    return;
  }
  list().resize(edit_.size());
  open_form(edit_.size());
}

bool TaskBrowser::remove() {
  if (edit_.size() == 0) return false;
  const int t = list().cursor() + 1;
  // The removal is tried on a copy, so a refusal shows before the question is asked, and the real
  // edit stays whole until the answer is yes.
  TaskEdit trial = edit_;
  if (auto refused = trial.remove(t)) {
    say(*refused, true);
  } else if (ask_yes_no(sh(), kMessageRow,
                        "Remove task " + std::to_string(t) + " (" +
                            shown_name(edit_.task(t).taskname) + ")")) {
    edit_.remove(t);
    list().resize(edit_.size());
    say("Task " + std::to_string(t) + " removed: save to make it so");
  }
  return true;
}

// The browser's pending message moves into the form, which is how the reason for a refused save is
// still seen there. The cursor is set afterwards because a save may open a task other than the one
// under it.
void TaskBrowser::open_form(int t, int field) {
  TaskForm form(sh(), edit_, t, take_message());
  run_form(sh(), form, field, look_only_why());
  list().set_cursor(t - 1);
}

bool TaskBrowser::history() {
  if (edit_.size() == 0) return false;
  const int t = list().cursor() + 1;
  RecordKey key;
  key.file = DataFile::kTasks;
  key.key = "task " + std::to_string(t);
  // True means the file must be followed. The edit's bytes go along only when there are changes;
  // otherwise there is nothing to put onto the file as it now is.
  if (record_history(st_, std::move(key), "TASK " + std::to_string(t), edit_.changed())) {
    const Said said =
        follow_file_now(sh(), file_, edit_.changed() ? std::optional(edit_.bytes()) : std::nullopt,
                        {}, take_merged());
    say(said.line, said.alert);
  }
  return true;
}

// The function returned holds `this`, so it must not outlive the browser. It reads both texts
// before it touches the edit: if either cannot be read it returns false and the edit is as before.
TakeMerged TaskBrowser::take_merged() {
  return [this](const std::string& merged, const std::optional<std::string>& now) {
    const auto tasks_of = [this](const std::string& bytes) -> std::optional<std::vector<Task>> {
      auto read = read_task_file(bytes, file_.dos_name);
      if (!read) return std::nullopt;
      std::vector<Task> tasks;
      for (int t = 1; t <= read->taskcount; ++t) tasks.push_back(read->task(t));
      return tasks;
    };
    // No file now counts as no tasks saved, which differs from a file that cannot be read: that
    // gives nullopt and ends in false.
    std::optional<std::vector<Task>> saved = now ? tasks_of(*now) : std::vector<Task>();
    std::optional<std::vector<Task>> tasks = tasks_of(merged);
    if (!saved || !tasks) return false;
    edit_.rebase(std::move(*saved), std::move(*tasks));
    list().resize(edit_.size());
    return true;
  };
}

void TaskBrowser::save() {
  std::optional<Refusal> refusal;
  // 0 stands for no refusal, which works because task numbers start at 1.
  if (const int t = edit_.first_refused()) {
    // Group 1 gives field 2, the first row's count, and group 3 gives field 6; a finding without a
    // field gives 0, the name.
    const reading::Problem first = edit_.findings(t).front();
    // A crew's finding names its group: the form opens at the crew's row.
    const int field = first.where.field > 0 ? 2 + 2 * (first.where.field - 1) : 0;
    refusal =
        Refusal{"Not saved: " + problem_words(first), [this, t, field] { open_form(t, field); }};
  }
  // The bytes are asked for through a function, so they are built from the edit as it stands at
  // the call, also after take_merged has rebased it.
  save_edit(*this, sh().files(), file_,
            {.refusal = std::move(refusal),
             .changed = edit_.changed(),
             .bytes = [this] { return edit_.bytes(); },
             .mark_saved = [this] { edit_.mark_saved(); },
             .cause = "tasks edited in SCHEDULE",
             .take_merged = take_merged()});
}

// ---- the form

TaskForm::TaskForm(Shell& sh, TaskEdit& edit, int task, std::string message)
    : sh_(sh), edit_(edit), task_(task), message_(std::move(message)) {
  const Task& t = edit_.task(task_);
  name_ = t.taskname;
  const int shift = staffing_shift(t.staffingcode);
  // One digit must fit the field: shift 7 is shown as 7 though it cannot be typed, and a value
  // outside 0 to 9 becomes 0.
  shift_ = std::string(1, static_cast<char>('0' + (shift >= 0 && shift <= 9 ? shift : 0)));
  rows_ = crew_rows(t.staffingcode);
  rows_.push_back({});
}

// Fields 0 and 1 are the name and the shift; after them each crew row has two, the count and then
// the job. value, set_value and draw count the same way and must change together.
TextField TaskForm::field(int i) const {
  TextField f;
  if (i == 0) {
    f = TextField{.row = 5,
                  .column = 14,
                  .width = 41,
                  .max_length = kMaxTaskName,
                  .accepts = [](unsigned char ch) { return ch != '"'; },
                  .name = "Name",
                  .takes = "any character but the double quote",
                  .holds_why = "the task list prints no more in the task's heading"};
  } else if (i == 1) {
    f = TextField{.row = 6,
                  .column = 14,
                  .width = 1,
                  .max_length = 1,
                  .accepts = [](unsigned char ch) { return ch >= '1' && ch <= '4'; },
                  .overwrite = true,
                  .name = "Shift",
                  .takes = "1 Days, 2 Swing, 3 Grave or 4 Relief",
                  .refuses =
                      [](const std::string& text) {
                        return text.empty()
                                   ? std::string("A task has one shift: type 1 to 4 over it")
                                   : std::string();
                      }};
  } else {
    // Field 5 gives row (5 - 2) / 2 = 1 and remainder 1: the job of the second row.
    const int row = (i - 2) / 2;
    const bool job = (i - 2) % 2 == 1;
    // The screen row depends on offset_, so it is right only after draw has scrolled to the field.
    f = TextField{.row = screen_row(row),
                  .column = job ? 15 : 4,
                  .width = 3,
                  .max_length = 2,
                  .accepts = is_digit,
                  .name = job ? "A crew's job" : "A crew's count",
                  .takes = "digits"};
  }
  return f;
}

std::string TaskForm::value(int i) const {
  if (i == 0) return name_;
  if (i == 1) return shift_;
  const CrewRow& r = rows_.at(static_cast<std::size_t>((i - 2) / 2));
  return (i - 2) % 2 == 1 ? r.job : r.count;
}

void TaskForm::set_value(int i, const std::string& text) {
  if (i == 0) {
    name_ = text;
  } else if (i == 1) {
    // An empty text is passed over, so shift_ keeps its last digit.
    if (!text.empty()) shift_ = text;
  } else {
    // `r` points into rows_, so it must be written before push_back, which may move the rows.
    CrewRow& r = rows_.at(static_cast<std::size_t>((i - 2) / 2));
    ((i - 2) % 2 == 1 ? r.job : r.count) = text;
    // A staffing code is one text item: 63 rows of four digits and the shift
    // digit are the most it holds.
    if (!(rows_.back() == CrewRow{}) && rows_.size() < kMaxCrewRows) rows_.push_back({});
  }
  store();
}

// Runs after every change, so the findings and totals that draw reads from the edit are current.
// Rows 3 of job 20 and 1 of job 11 on shift 1 give "032001111".
void TaskForm::store() {
  edit_.set(task_, Task{name_, staffing_code(rows_, shift_.empty() ? '0' : shift_[0])});
}

void TaskForm::draw(int i) {
  if (i >= 2) {
    const int row = (i - 2) / 2;
    // Scrolls just far enough to show field i's row: from offset 0, row 10 gives 10 - 10 + 1 = 1,
    // so rows 1 to 10 show. This must precede the calls of field(), which read offset_.
    if (row < offset_) offset_ = row;
    if (row >= offset_ + kCrewRows) offset_ = row - kCrewRows + 1;
  }
  sh_.box("TASK " + std::to_string(task_));
  const reading::Problems found = edit_.findings(task_);
  put_text(sh_, 5, 3, "Name", 10);
  // Field i itself is skipped here and below; the others are drawn from the form's own texts.
  if (i != 0) draw_field(sh_, field(0), name_);
  put_text(sh_, 6, 3, "Shift", 10);
  if (i != 1) draw_field(sh_, field(1), shift_);
  put_text(
      sh_, 6, 16,
      shift_word(shift_.empty() ? 0 : shift_[0] - '0') + "   (1 Days, 2 Swing, 3 Grave, 4 Relief)",
      50);
  put_text(sh_, 8, 3, "Crews:", 10);
  put_text(sh_, 9, 3, "Count     Job  Description                    Per hour", 70);
  for (int r = 0; r < kCrewRows; ++r) {
    const int c = offset_ + r;
    const int row = kCrewTop + r;
    sh_.eb(row);
    if (c >= static_cast<int>(rows_.size())) continue;
    const CrewRow& cr = rows_[static_cast<std::size_t>(c)];
    put_text(sh_, row, 8, "of job", 6);
    if (i != 2 + 2 * c) draw_field(sh_, field(2 + 2 * c), cr.count);
    if (i != 3 + 2 * c) draw_field(sh_, field(3 + 2 * c), cr.job);
    if (!cr.job.empty()) {
      const int j = static_cast<int>(whole_value(cr.job));
      // The row's cost is count times wage: 2 of a job at 13.60 show $27.20.
      const double wage = numeric_value(edit_.jobs().job_or_empty(j).basewage);
      put_text(sh_, row, 19, fit(job_words(edit_.jobs(), edit_.jobcount(), j), 30), 31);
      put_text(sh_, row, 50, right_in(money_text(numeric_value(cr.count) * wage), 8), 10);
    } else if (c + 1 == static_cast<int>(rows_.size())) {
      put_text(sh_, row, 19, "(a count and a job here add a row)", 40);
    }
  }
  const TaskFacts f = edit_.facts(task_);
  for (int r = 20; r <= kMessageRow; ++r) sh_.eb(r);
  put_text(sh_, 20, 3,
           "Positions " + std::to_string(f.persons) + "   Per hour " + money_text(f.cost) +
               "   Staffing code \"" + edit_.task(task_).staffingcode + "\"",
           kLastColumn - 2);
  int row = 21;
  // Findings may use rows 21 to 23: the line limit 24 - row is 3 at row 21 and 1 at row 23, which
  // keeps the message row free.
  for (const reading::Problem& p : found) {
    if (row > 23) break;
    row += put_lines(sh_, row, 1, "! " + screen_form(p.what), kLastColumn, 24 - row, true);
  }
  if (!message_.empty()) draw_message(sh_, kMessageRow, message_);
  const KeyName keys[] = {
      {"Enter Tab", "next field"}, {"\x18\x19", "field"}, {"Esc", "back to the list"}};
  key_row(sh_, keys);
}

}  // namespace crew
