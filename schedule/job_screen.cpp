/*
 * Lets the user edit the job list: jobs_screen() takes the lock, reads the file and starts a
 * JobBrowser, which owns the JobEdit. Its JobForm works on that same JobEdit by reference, so
 * typed text shows in the list without being handed back. Edits stay in memory until save(), which
 * either reopens the form at the first job with a finding or passes the edit to save_edit(). When
 * the file has changed meanwhile, take_merged() supplies the step that replaces the edit with the
 * merged jobs.
 */
#include "schedule/job_screen.h"

#include <utility>

#include "checks/places.h"
#include "data/file_names.h"
#include "data/job_list_file.h"
#include "data/numeric.h"
#include "schedule/check_screen.h"
#include "schedule/edit_lock.h"
#include "schedule/edit_save.h"
#include "schedule/history_screen.h"
#include "schedule/problem_words.h"
#include "schedule/task_facts.h"
#include "schedule/task_row.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// The list fills rows 5 to 22 (5 + 18 - 1), directly above the info row.
constexpr int kListTop = 5;
constexpr int kListRows = 18;
constexpr int kInfoRow = 23;
constexpr int kMessageRow = 24;
constexpr int kValueColumn = 20;

// The employees as the programs read them, when EMPLOYEE.INF and EMPLFILE.INF
// can be read.
std::optional<std::vector<EmployeeRecord>> employees_of(const WorkplaceView& v) {
  // Of a file longer than the tools read, not all of them.
  if (!v.crewset.records ||
      v.crewset.record_count > static_cast<std::int64_t>(v.crewset.records->size())) {
    // A partial list would count too few names, and a job could then be removed although an
    // employee beyond the records read still names it. With nullopt, JobEdit refuses each removal
    // and the counts show as "?".
    return std::nullopt;
  }
  std::vector<EmployeeRecord> out;
  for (const std::string& r : *v.crewset.records) out.push_back(v.crewset.layout.fields_of(r));
  return out;
}

std::string count_text(int n) { return n < 0 ? "?" : std::to_string(n); }

}  // namespace

void jobs_screen(ScheduleState& st) {
  const std::string name = workplace_file_name(DataFile::kJobList, st.sh.defaults);
  // Taken before the file is read, and kept in a local so that it lasts until the browser's run()
  // returns.
  std::optional<EditLock> lock = EditLock::take(st, name);
  if (!lock) return;
  auto kept = read_kept_file(st.sh.files(), name);
  if (!kept) {
    st.tell("JOBLIST.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  // The jobs below come from the view, while the browser keeps these file bytes for saving. This
  // call comes first so that both rest on the same reading of the file.
  st.reload_unless_read_as(*kept);
  const WorkplaceView& v = st.view;
  // The jobs as the scheduler reads them: by their places in the file.
  std::vector<Job> jobs;
  if (v.crewset.jobs) {
    for (const JobEntry& e : *v.crewset.jobs) jobs.push_back(e.job);
  }
  // Also passed to the browser as its rewrite flag: changed() is then true from the start, so "s"
  // writes the list afresh, numbered by place, even if nothing was typed.
  const bool broken = !v.crewset.jobs || !v.stops_of(DataFile::kJobList).empty();
  if (broken &&
      !findings_before_editing(
          st, DataFile::kJobList,
          v.crewset.jobs ? "The editor starts from the jobs as CREWSET reads them, numbered by "
                           "their places"
                         : "The editor starts from no jobs; a save keeps the old file "
                           "as " +
                               backup_name(name))) {
    return;
  }
  JobBrowser browser(st, std::move(*kept), std::move(jobs),
                     v.crewlist.tasktable.value_or(TaskTable{}), employees_of(v), broken);
  browser.look_only(lock->look_only());
  browser.say(lock->notice());
  browser.run();
}

// ---- the browser

JobBrowser::JobBrowser(ScheduleState& st, KeptFile file, std::vector<Job> jobs, TaskTable tasks,
                       std::optional<std::vector<EmployeeRecord>> employees, bool rewrite)
    : ListScreen(st.sh, kListTop, kListRows),
      st_(st),
      file_(std::move(file)),
      tasks_(std::move(tasks)),
      edit_(std::move(jobs), tasks_, std::move(employees), rewrite) {
  // edit_ refers to the member tasks_, which is therefore declared before it and built first. The
  // list keeps its own row count, so this resize is repeated after each addition, removal and
  // merge.
  list().resize(edit_.size());
  // The commands wrapped in changing() are those that alter the edit or the file. Enter stays
  // outside, as a form can also be opened just to look: open_form() passes it look_only_why().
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

void JobBrowser::draw_content() {
  sh().box("JOBS");
  put_text(sh(), 4, 1,
           "  No Bracket  Description                          Base wage  Crews Choices",
           kLastColumn);
  // List items count from 0 and jobs from 1, so item 0 is job 1. The second function picks out the
  // rows of jobs with findings.
  list().draw(
      sh(),
      [this](int i) {
        const int j = i + 1;
        return " " + right_in(std::to_string(j), 3) + " " +
               fit(edit_.value(j, JobEdit::kBracket), 8) + " " +
               fit(edit_.value(j, JobEdit::kDescription), 36) + " " +
               right_in(money_text(numeric_value(edit_.value(j, JobEdit::kWage))), 9) + " " +
               right_in(std::to_string(edit_.crews_naming(j)), 5) + " " +
               right_in(count_text(edit_.choices_naming(j)), 7);
      },
      [this](int i) { return !edit_.findings(i + 1).empty(); });
  if (edit_.size() == 0) put_text(sh(), kListTop, 2, "No jobs yet: press a to add one", 60);
  sh().eb(kInfoRow);
  const int j = list().cursor() + 1;
  put_text(sh(), kInfoRow, 1,
           edit_.size() > 0 && j <= 3 ? "Reserved: who has job " + std::to_string(j) +
                                            " as preferred job is never scheduled"
                                      : counted(static_cast<std::size_t>(edit_.size()), "job") +
                                            " (at most 100); jobs 1 to 3 are reserved",
           60);
  draw_unsaved(kInfoRow);
}

bool JobBrowser::open_current() {
  if (edit_.size() == 0) return false;
  open_form(list().cursor() + 1, 0);
  return true;
}

void JobBrowser::add() {
  if (auto refused = edit_.add()) {
    say(*refused, true);
    return;
  }
  // The list must grow before the form opens, because open_form() ends by putting the cursor on
  // the new row: with 20 jobs before, job 21 is item 20.
  list().resize(edit_.size());
  open_form(edit_.size(), 0);
}

bool JobBrowser::remove() {
  if (edit_.size() == 0) return false;
  const int j = list().cursor() + 1;
  const std::string description = edit_.value(j, JobEdit::kDescription);
  const std::string named = "job " + std::to_string(j) +
                            (description.empty() ? "" : " (" + shown_name(description) + ")");
  // The removal is tried on a copy first, so a refusal appears without the user being asked, and
  // the real edit is untouched if the answer is no.
  JobEdit trial = edit_;
  if (auto refused = trial.remove(j)) {
    say(*refused, true);
  } else if (ask_yes_no(sh(), kMessageRow, "Remove " + named)) {
    edit_.remove(j);
    list().resize(edit_.size());
    say("Job " + std::to_string(j) + " removed: save to make it so");
  }
  return true;
}

void JobBrowser::open_form(int j, int part) {
  // The form receives any message still waiting, such as the reason a save was refused, and shows
  // it on its message row. `part` is the field to start in. Afterwards the cursor moves to job j,
  // which need not be the row it was on.
  JobForm form(sh(), edit_, j, take_message());
  run_form(sh(), form, part, look_only_why());
  list().set_cursor(j - 1);
}

bool JobBrowser::history() {
  if (edit_.size() == 0) return false;
  const int j = list().cursor() + 1;
  RecordKey key;
  key.file = DataFile::kJobList;
  key.key = "job " + std::to_string(j);
  // A true result means the file may have to be followed. The edit's bytes go along only when
  // there are unsaved changes; otherwise there is nothing to put onto the new file.
  if (record_history(st_, std::move(key), "JOB " + std::to_string(j), edit_.changed())) {
    const Said said =
        follow_file_now(sh(), file_, edit_.changed() ? std::optional(edit_.bytes()) : std::nullopt,
                        {}, take_merged());
    say(said.line, said.alert);
  }
  return true;
}

// Returns a function that installs a merge result. It captures this browser and must not outlive
// it. Both texts are read by place, as CREWSET does, and both must be readable before rebase() is
// called, so a failure returns false and leaves the edit as it was.
TakeMerged JobBrowser::take_merged() {
  return [this](const std::string& merged, const std::optional<std::string>& now) {
    const auto jobs_of = [this](const std::string& bytes) -> std::optional<std::vector<Job>> {
      auto read = read_job_entries(bytes, file_.dos_name, LoaderForm::kCrewset);
      if (!read) return std::nullopt;
      std::vector<Job> jobs;
      for (const JobEntry& e : *read) jobs.push_back(e.job);
      return jobs;
    };
    // No current file counts as an empty saved list, so merged jobs then show as unsaved changes.
    std::optional<std::vector<Job>> saved = now ? jobs_of(*now) : std::vector<Job>();
    std::optional<std::vector<Job>> jobs = jobs_of(merged);
    if (!saved || !jobs) return false;
    edit_.rebase(std::move(*saved), std::move(*jobs));
    list().resize(edit_.size());
    return true;
  };
}

void JobBrowser::save() {
  std::optional<Refusal> refusal;
  if (const int j = edit_.first_refused()) {
    const reading::Problem first = edit_.findings(j).front();
    const std::string& name = first.where.name;
    // Turns the finding's part into a field number, with the bracket's field 0 for whatever is
    // neither description nor wage. An empty wage in job 20 gives part 2, and the refusal's action
    // opens job 20 at its base wage.
    const int part = name == checks::kDescriptionPart ? 1 : name == checks::kBaseWagePart ? 2 : 0;
    refusal =
        Refusal{"Not saved: " + problem_words(first), [this, j, part] { open_form(j, part); }};
  }
  // The bytes and the marking as saved are passed as functions, so save_edit() decides when each
  // happens.
  save_edit(*this, sh().files(), file_,
            {.refusal = std::move(refusal),
             .changed = edit_.changed(),
             .bytes = [this] { return edit_.bytes(); },
             .mark_saved = [this] { edit_.mark_saved(); },
             .cause = "jobs edited in SCHEDULE",
             .take_merged = take_merged()});
}

// ---- the form

JobForm::JobForm(Shell& sh, JobEdit& edit, int job, std::string message)
    : sh_(sh), edit_(edit), job_(job), message_(std::move(message)) {}

TextField JobForm::field(int i) const {
  TextField f;
  f.row = 6 + i;
  f.column = kValueColumn;
  // `accepts` sees one character at a time and would let "1.2.3" through; `refuses` judges the
  // whole text and catches the second point.
  if (i == JobEdit::kWage) {
    f.max_length = JobEdit::kWageLength;
    f.accepts = [](unsigned char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; };
    f.name = "Base wage";
    f.takes = "digits and a decimal point";
    f.refuses = [](const std::string& text) { return JobEdit::refusal(JobEdit::kWage, text); };
  } else {
    const bool bracket = i == JobEdit::kBracket;
    f.max_length = bracket ? JobEdit::kBracketLength : JobEdit::kDescriptionLength;
    // The texts stand between double quotes in JOBLIST.INF, so a quote inside one would end it
    // early.
    f.accepts = [](unsigned char ch) { return ch != '"'; };
    f.name = bracket ? "Bracket" : "Description";
    f.takes = "any character but the double quote";
    f.holds_why = bracket ? "the job list prints no more under BRACKET"
                          : "the job list prints no more before the base wage";
  }
  // One column more than the longest text, 9 for a bracket and 7 for a wage, but never past
  // kLastColumn.
  f.width = std::min(static_cast<int>(f.max_length) + 1, kLastColumn + 1 - kValueColumn);
  return f;
}

std::string JobForm::meaning(int i) const {
  switch (i) {
    case JobEdit::kBracket:
      return "The job's bracket, its pay grade or code: the job list prints it under BRACKET, "
             "the task list after \"Bkt\".";
    case JobEdit::kDescription:
      return "What the job is: the lists and the scheduling run's results name the job so, and "
             "the job sort by name orders by it.";
    default:
      return "Base wage " + money_text(numeric_value(value(JobEdit::kWage))) +
             " an hour for each person of the job: the costs of the tasks and the work force "
             "count it, and the job sort by wage orders by it.";
  }
}

// The cast holds because the fields are numbered in the order of Part: 0 bracket, 1 description, 2
// wage.
std::string JobForm::value(int i) const { return edit_.value(job_, static_cast<JobEdit::Part>(i)); }

// Writes straight into the browser's edit, so a text set here stays after the form is left and
// counts in changed().
void JobForm::set_value(int i, const std::string& text) {
  edit_.set_value(job_, static_cast<JobEdit::Part>(i), text);
}

// Draws everything around field i, whose own value is left out here while the other two are drawn.
// Below the fields each block has fixed rows: the meaning from 11, the print warning from 13, the
// counts at 15, the reserved-job lines at 16 and 17, findings from 18 and the message at 24.
// Longer texts in one block would run into the next.
void JobForm::draw(int i) {
  sh_.box("JOB " + std::to_string(job_));
  const reading::Problems found = edit_.findings(job_);
  static const char* const kLabels[] = {"Bracket", "Description", "Base wage"};
  static const std::string_view kParts[] = {"", checks::kDescriptionPart, checks::kBaseWagePart};
  for (int f = 0; f < 3; ++f) {
    bool marked = false;
    for (const reading::Problem& p : found) {
      marked = marked || (p.where.unit == Place::Unit::kJob && p.where.name == kParts[f]);
    }
    put_text(sh_, 6 + f, 1, marked ? "!" : " ", 1, true);
    put_text(sh_, 6 + f, 3, kLabels[f], 16);
    if (f != i) draw_field(sh_, field(f), value(f));
  }
  for (int r = 10; r <= kMessageRow; ++r) sh_.eb(r);
  const std::vector<std::string> lines = wrap_text(meaning(i), kLastColumn - 2, 2);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    put_text(sh_, 11 + static_cast<int>(l), 3, lines[l], kLastColumn - 2);
  }
  const std::string warning = JobEdit::print_warning(static_cast<JobEdit::Part>(i), value(i));
  const std::vector<std::string> warned = wrap_text(warning, kLastColumn - 2, 2);
  for (std::size_t l = 0; l < warned.size(); ++l) {
    put_text(sh_, 13 + static_cast<int>(l), 3, warned[l], kLastColumn - 2, true);
  }
  put_text(sh_, 15, 3,
           "Named by " + std::to_string(edit_.crews_naming(job_)) + " tasks' crews, " +
               count_text(edit_.choices_naming(job_)) + " employees' job choices and " +
               count_text(edit_.preferred_naming(job_)) + " preferred jobs",
           kLastColumn - 2);
  if (job_ <= 3) {
    put_text(sh_, 16, 3, "A reserved job: an employee whose preferred job it is is never scheduled",
             kLastColumn - 2);
    // The trap of a new workplace: the workplace's own jobs typed as its first
    // three, and employees given them as their permanent jobs.
    if (const int n = edit_.preferred_naming(job_); n > 0) {
      put_text(sh_, 17, 3,
               counted(static_cast<std::size_t>(n), "employee") + " with job " +
                   std::to_string(job_) + " as preferred job: the run never schedules " +
                   (n == 1 ? "this one" : "them"),
               kLastColumn - 2, true);
    }
  }
  // Findings share rows 18 to 21. Each may use the 22 - row lines left: after one of two lines the
  // next starts at row 20 with two remaining. Those that no longer fit are not shown, though they
  // still block a save.
  int row = 18;
  for (const reading::Problem& p : found) {
    if (row > 21) break;
    row += put_lines(sh_, row, 1, "! " + screen_form(p.what), kLastColumn, 22 - row, true);
  }
  if (!message_.empty()) draw_message(sh_, kMessageRow, message_);
  const KeyName keys[] = {
      {"Enter Tab", "next field"}, {"\x18\x19", "field"}, {"Esc", "back to the list"}};
  key_row(sh_, keys);
}

}  // namespace crew
