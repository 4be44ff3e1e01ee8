/*
 * Runs the screens on which employee records are listed, searched, edited and saved.
 * employees_screen() takes the edit lock, reads the file and builds one EmployeeEdit, which the
 * browser owns and each form changes through a reference. The browser shows the records through
 * order_, which maps list rows to record numbers and has to be rebuilt by reorder() after a change
 * to the records. Saving and the history can bring in another program's change to the file; both
 * do so through the callback from take_merged(). Record numbers count from 0 here and from 1 in
 * problems and on the screen.
 */
#include "schedule/employee_screen.h"

#include <utility>

#include "data/field_changes.h"
#include "data/file_names.h"
#include "data/numeric.h"
#include "platform/utf8_text.h"
#include "schedule/check_screen.h"
#include "schedule/edit_lock.h"
#include "schedule/edit_save.h"
#include "schedule/history_screen.h"
#include "schedule/problem_words.h"
#include "schedule/save_check.h"
#include "schedule/task_row.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// The list takes rows 5 to 22, just above the info row. In the form, fields 1 to 8 take rows 5 to
// 12, the meaning rows 15 to 18, the reserved-job warning row 19 and the reasons rows 20 to 22, so
// changing one of these numbers can make two texts overlap.
constexpr int kListTop = 5;
constexpr int kListRows = 18;
constexpr int kInfoRow = 23;
constexpr int kMessageRow = 24;
constexpr int kFormTop = 5;
constexpr int kValueColumn = 34;
constexpr int kMeaningTop = 15;
constexpr int kMeaningRows = 4;
constexpr int kReasonRow = 20;
constexpr int kReasonRows = 3;

bool is_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

// Each step that fails tells the user why or simply returns, and no browser is opened. The lock is
// taken before the file is read and is a local of this function, so it lasts until the browser's
// run() has returned.
void employees_screen(ScheduleState& st) {
  const std::string name = workplace_file_name(DataFile::kEmployees, st.sh.defaults);
  std::optional<EditLock> lock = EditLock::take(st, name);
  if (!lock) return;
  auto kept = read_kept_file(st.sh.files(), name);
  if (!kept) {
    st.tell("EMPLFILE.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  // The view supplies the field table, the job list and the stops used below, so it is matched to
  // the bytes just read before any of them is looked at.
  st.reload_unless_read_as(*kept);
  const WorkplaceView& v = st.view;
  if (!v.crewset.fieldtable) {
    st.tell("EMPLOYEE.INF cannot be loaded, and it lays out the records: press c", true);
    return;
  }
  auto layout = RecordLayout::of(*v.crewset.fieldtable, name);
  if (!layout) {
    st.tell("The fields of EMPLOYEE.INF do not fit a record: press c", true);
    return;
  }
  // A file the programs stop on can still be edited once the user has gone through its findings.
  // The flag also goes to EmployeeEdit as its rewrite argument, which makes changed() true before
  // anything is typed, so the file can be saved as it was read.
  const bool broken = !v.stops_of(DataFile::kEmployees).empty();
  if (broken && !findings_before_editing(
                    st, DataFile::kEmployees,
                    "The editor starts from every record; a save keeps the old file as " +
                        backup_name(name))) {
    return;
  }
  std::string notice;
  JobTable jobs;
  // Stays -1 when the job list cannot be loaded, which tells EmployeeEdit that there are no job
  // descriptions to show.
  int jobcount = -1;
  if (v.crewset.jobtable) {
    jobs = *v.crewset.jobtable;
    jobcount = jobs.jobcount;
  } else {
    notice = "JOBLIST.INF cannot be loaded: the jobs are shown by number only";
  }
  // The records are taken out of kept here, before kept itself is moved into the browser on the
  // next statement. A file without bytes is edited as an empty text.
  EmployeeEdit edit(records_of(kept->bytes.value_or("")), *v.crewset.fieldtable, *layout,
                    std::move(jobs), jobcount, broken);
  EmployeeBrowser browser(st, std::move(*kept), std::move(edit), std::move(notice));
  browser.look_only(lock->look_only());
  browser.say(lock->notice());
  browser.run();
}

// ---- the browser

EmployeeBrowser::EmployeeBrowser(ScheduleState& st, KeptFile file, EmployeeEdit edit,
                                 std::string notice)
    : ListScreen(st.sh, kListTop, kListRows),
      st_(st),
      file_(std::move(file)),
      edit_(std::move(edit)) {
  set_notice(std::move(notice));
  // No record has the number -1, so this builds the order without asking for a particular cursor
  // position. It has to come after edit_ is filled, as the order is worked out from it.
  reorder(-1);
  // PgUp and PgDn are taken but not named, as Home and End are: the row has
  // no room for them beside the history.
  KeyCommand cursor = cursor_command("");
  for (Key& k : cursor.keys) {
    if (k.name() == "PgUp" || k.name() == "PgDn") k = k.unnamed();
  }
  // changing() wraps add, remove and save. The form is not wrapped, since it can also be opened
  // just to read; open_form() hands it look_only_why() instead.
  set_commands({
      cursor,
      {{Key::enter()}, "form", [this](const ScreenKey&) { return open_current(); }},
      changing({{Key::letter('a')}, "add", acts([this] { add(); })}),
      changing({{Key::letter('r')}, "remove", [this](const ScreenKey&) { return remove(); }}),
      {{Key::letter('o')}, "order", acts([this] {
         by_name_ = !by_name_;
         reorder(current());
       })},
      {{Key::character('/'), Key::function(3).unnamed()}, "search", acts([this] { search(); })},
      changing({{Key::letter('s')}, "save", acts([this] { save(); })}),
      {{Key::letter('h')}, "history", [this](const ScreenKey&) { return history(); }},
  });
  // Every character typed goes into the search: a name is more than letters.
  const auto search_on = [this](const ScreenKey& key) { return search_further(key); };
  // Two entries share one action so that letters and digits each get their own words. Backspace
  // shortens the search text but leaves the cursor on the row found last.
  search_keys_ = KeyTable({
      {{Key::typed("letters", [](unsigned char ch) { return !is_digit(ch); })},
       "a name",
       search_on},
      {{Key::typed("digits", is_digit)}, "a seniority", search_on},
      {{Key::backspace()}, "", acts([this] {
         if (!searching_.empty()) searching_.pop_back();
       })},
      {{Key::enter(), Key::esc()}, "end the search", acts([this] { in_search_ = false; })},
  });
}

// Turns the cursor's list row into a record number, or gives -1 when there are no records; callers
// have to test for that before they use it.
int EmployeeBrowser::current() const {
  return order_.empty() ? -1 : order_[static_cast<std::size_t>(list().cursor())];
}

// find() answers with a position in order_, which is the list row itself, so it goes to the cursor
// unconverted. Without a match the cursor stays where it is.
bool EmployeeBrowser::jump_to(const std::string& typed) {
  const std::optional<int> at = edit_.find(order_, typed);
  if (at) list().set_cursor(*at);
  return at.has_value();
}

// Rebuilds the row-to-record map and fits the list to it, then puts the cursor on the row that
// shows keep_record. With order_ {3, 2, 0, 1}, keeping record 0 selects row 2. A number that is
// not in the order, such as -1, selects nothing. The list is resized first so that the new row
// exists when the cursor is set.
void EmployeeBrowser::reorder(int keep_record) {
  order_ = edit_.order(by_name_);
  list().resize(static_cast<int>(order_.size()));
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (order_[i] == keep_record) list().set_cursor(static_cast<int>(i));
  }
}

// The widths here match the heading in draw_content(), so the two have to change together. The "="
// after the seniority marks a tie with another active record.
std::string EmployeeBrowser::row_text(int n) const {
  std::string choices = edit_.value(n, EmployeeEdit::kJobChoices);
  return " " + right_in(edit_.value(n, 3), 5) + (edit_.ties(n) > 0 ? "=" : " ") + " " +
         fit(edit_.value(n, 1), 20) + " " + fit(edit_.value(n, 2), 8) + " " +
         fit(edit_.value(n, 6), 6) + " " + right_in(edit_.value(n, 7), 3) + "  " + choices;
}

void EmployeeBrowser::draw_content() {
  sh().box("EMPLOYEES");
  put_text(sh(), 4, 1, " Snrty  Name                 Number   Shifts Job  Job choices",
           kLastColumn);
  list().draw(
      sh(), [this](int i) { return row_text(order_[static_cast<std::size_t>(i)]); },
      [this](int i) {
        const int n = order_[static_cast<std::size_t>(i)];
        // Marks only edited records with findings, the same ones that make save() refuse. Testing
        // edited() first also avoids running the check on untouched rows.
        return edit_.edited(n) && !edit_.findings(n).empty();
      });
  if (order_.empty()) put_text(sh(), kListTop, 2, "No employees yet: press a to add one", 60);
  sh().eb(kInfoRow);
  // The search text and the count share this row, so the count and the unsaved mark are hidden
  // while a search runs.
  if (in_search_) {
    put_text(sh(), kInfoRow, 1, "Search: " + searching_, 40, true);
  } else {
    put_text(sh(), kInfoRow, 1,
             counted(static_cast<std::size_t>(edit_.size()), "employee") + " (at most 500), in " +
                 (by_name_ ? "name" : "seniority") + " order",
             50);
    draw_unsaved(kInfoRow);
  }
}

bool EmployeeBrowser::open_current() {
  if (current() < 0) return false;
  open_form(current(), 1);
  return true;
}

// A new record is the last one by number, size() - 1, but may stand anywhere in the sorted list;
// reorder() finds its row before the form opens on field 1.
void EmployeeBrowser::add() {
  if (auto refused = edit_.add()) {
    say(*refused, true);
    return;
  }
  reorder(edit_.size() - 1);
  open_form(edit_.size() - 1, 1);
}

// Gives false only when there is no record to remove; answering no to the question still counts as
// handled.
bool EmployeeBrowser::remove() {
  const int n = current();
  if (n < 0) return false;
  // The name is taken before the removal, because afterwards number n belongs to the record that
  // followed, if there was one. A record without a name is called by its number from 1: n = 11
  // gives "record 12".
  std::string name = shown_name(edit_.value(n, 1));
  if (name.empty()) name = "record " + std::to_string(n + 1);
  if (ask_yes_no(sh(), kMessageRow, "Remove " + name)) {
    edit_.remove(n);
    reorder(-1);
    say(name + " removed: save to make it so");
  }
  return true;
}

// Reads keys in a loop of its own until an action of search_keys_ clears in_search_ or a key is
// not dispatched.
void EmployeeBrowser::search() {
  in_search_ = true;
  searching_.clear();
  use_keys(&search_keys_);
  while (in_search_) {
    draw();
    const ScreenKey key = read_typed_key(sh());
    // Dropped only after a key was read, so that a "No name begins with" message stays on the
    // screen for one draw and is gone at the next.
    take_message();
    if (!search_keys_.dispatch(sh(), key)) {
      // Any other key ends the search and does what it does in the list.
      in_search_ = false;
      // The search table is taken out of use before handle() sees the key, so the list looks it up
      // among its own commands.
      use_keys(nullptr);
      handle(key);
      return;
    }
  }
  use_keys(nullptr);
}

// Tries the longer text first and keeps it only when something matches: if "JO" is found and "JOX"
// is not, searching_ stays "JO" and the next letter is added to that. The first character alone
// decides whether the message speaks of a seniority or a name.
bool EmployeeBrowser::search_further(const ScreenKey& key) {
  const std::string typed = searching_ + static_cast<char>(key.code);
  if (!jump_to(typed)) {
    say(std::string(is_digit(static_cast<unsigned char>(typed[0])) ? "No seniority" : "No name") +
        " begins with \"" + shown_name(typed) + "\"");
    return false;
  }
  searching_ = typed;
  return true;
}

// Takes a field number, which index_of() turns into the form's own index. The pending message
// moves into the form, so it is shown there and not again in the list. A form may change the name
// or seniority the list is sorted by, so the order is rebuilt afterwards with the cursor kept on
// this record.
void EmployeeBrowser::open_form(int record, int field) {
  EmployeeForm form(sh(), edit_, record, take_message());
  run_form(sh(), form, form.index_of(field), look_only_why());
  reorder(record);
}

// Builds the key from the record as it stands in the edit, including unsaved values, with the
// texts converted from code page 437 to UTF-8.
bool EmployeeBrowser::history() {
  const int n = current();
  if (n < 0) return false;
  RecordKey key;
  key.file = DataFile::kEmployees;
  key.seniority = cp437_to_utf8(edit_.value(n, 3));
  key.name = cp437_to_utf8(edit_.value(n, 1));
  key.key = record_key(key.seniority, key.name, n + 1);
  key.seniority_field = employee_field_name(edit_.fieldtable(), 3);
  key.name_field = employee_field_name(edit_.fieldtable(), 1);
  // Made before the call below, which moves key away.
  const std::string title = screen_form(key.key);
  if (record_history(st_, std::move(key), title, edit_.changed())) {
    // The edit's own bytes are passed along only when it has changes; without them there is
    // nothing of this screen's to put onto the file's new contents.
    const Said said =
        follow_file_now(sh(), file_, edit_.changed() ? std::optional(edit_.bytes()) : std::nullopt,
                        edit_.fieldtable(), take_merged());
    say(said.line, said.alert);
  }
  return true;
}

// Makes the callback that replaces the edit's contents: now becomes the saved state that later
// changes are measured against, merged becomes the records. Without a file, now is taken as empty.
// The cursor is kept by record number. The callback holds this, so it must not outlive the
// browser.
TakeMerged EmployeeBrowser::take_merged() {
  return [this](const std::string& merged, const std::optional<std::string>& now) {
    const int keep = current();
    edit_.rebase(records_of(now.value_or("")), records_of(merged));
    reorder(keep);
    return true;
  };
}

// Looks for the first edited record with findings, then for too many records, and hands both
// refusals to save_edit() together with the callbacks it needs. Findings in records that were not
// edited do not refuse the save here, so old faults elsewhere in the file do not block an
// unrelated change.
void EmployeeBrowser::save() {
  std::optional<Refusal> refusal;
  for (int n = 0; n < edit_.size() && !refusal; ++n) {
    if (!edit_.edited(n)) continue;
    const reading::Problems found = edit_.findings(n);
    if (found.empty()) continue;
    // The form shows what is wrong beside the field.
    refusal = Refusal{"Not saved: " + place_words(found.front()),
                      [this, n, field = field_number(found.front())] { open_form(n, field); }};
  }
  std::optional<Refusal> too_many;
  // This refusal belongs to the file as a whole and so has no form to open.
  if (edit_.size() > kMaxEmployees) {
    too_many =
        Refusal{"Not saved: " + std::to_string(edit_.size()) +
                    " employees, and the programs sort at most " + std::to_string(kMaxEmployees),
                {}};
  }
  save_edit(*this, sh().files(), file_,
            {.refusal = std::move(refusal),
             .changed = edit_.changed(),
             .bytes = [this] { return edit_.bytes(); },
             .file_refusal = std::move(too_many),
             .ours = [this](const reading::Problem& p) { return answers_for(p); },
             .refusal_for = [this](const reading::Problem& p) { return refusal_for(p); },
             .mark_saved = [this] { edit_.mark_saved(); },
             .cause = SaveCause("employees edited in SCHEDULE", edit_.fieldtable()),
             .take_merged = take_merged()});
}

bool EmployeeBrowser::answers_for(const reading::Problem& p) const {
  // A record that was not edited keeps its old findings under a new number
  // when one before it is removed: only the edited ones answer.
  const int n = place_number(p, Place::Unit::kRecord);
  // The problem counts records from 1: record 12 is asked as edited(11). A problem without a
  // record, or with a number past the end, cannot be tied to an untouched record and therefore
  // answers too; these tests also keep edited() within its range.
  return n == 0 || n > edit_.size() || edit_.edited(n - 1);
}

Refusal EmployeeBrowser::refusal_for(const reading::Problem& p) {
  const int n = place_number(p, Place::Unit::kRecord);
  // Without a record of this edit to show, the refusal is words only; otherwise its action opens
  // the form on the field at fault.
  if (n < 1 || n > edit_.size()) return {"Not saved: " + problem_words(p), {}};
  return {"Not saved: " + screen_form(p.where.text() + ": " + p.what),
          [this, n, field = field_number(p)] { open_form(n - 1, field); }};
}

// ---- the form

EmployeeForm::EmployeeForm(Shell& sh, EmployeeEdit& edit, int record, std::string message)
    : sh_(sh), edit_(edit), record_(record), message_(std::move(message)) {
  // Fields of width 0 are left out, so a form index is not a field number less one: with field 4
  // undefined, field 5 has index 3. Everything that takes an index goes through fields_ to get the
  // number.
  for (int k = 1; k <= 8; ++k) {
    if (edit_.layout().width(k) > 0) fields_.push_back(k);
  }
}

// The reverse of fields_. A number that is not in the form gives 0, the first field, so a problem
// that names no usable field still opens the form.
int EmployeeForm::index_of(int k) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i] == k) return static_cast<int>(i);
  }
  return 0;
}

TextField EmployeeForm::field(int i) const {
  const int k = fields_.at(static_cast<std::size_t>(i));
  const int width = edit_.layout().width(k);
  TextField f;
  // The row follows the field number and not the index, so a field left out keeps its row, where
  // draw() says that it is not defined.
  f.row = kFormTop + k - 1;
  f.column = kValueColumn;
  f.name = shown_name(edit_.fieldtable().field(k).name);
  if (k == EmployeeEdit::kJobChoices) {
    // Job numbers of up to three digits, a blank between.
    f.max_length = static_cast<std::size_t>(width) * 4;
    f.accepts = [](unsigned char ch) { return is_digit(ch) || ch == ' '; };
    f.takes = "job numbers with blanks between";
  } else {
    f.max_length = static_cast<std::size_t>(width);
    if (k == 2 || k == 3 || k == 7) {
      f.accepts = is_digit;
      f.takes = k == 7 ? "a job number: digits" : "a whole number: digits";
    }
    if (k == EmployeeEdit::kPreferredShifts) {
      f.accepts = [](unsigned char ch) { return ch >= '1' && ch <= '4'; };
      f.takes = "the shifts 1 Days, 2 Swing, 3 Grave, 4 Relief";
    }
  }
  // Checks the whole text, where accepts judges single characters: "11" passes the character test
  // for the shifts and is refused here because a shift stands twice. An empty answer means that
  // the text can stand.
  f.refuses = [this, k](const std::string& text) {
    const std::string why = edit_.refusal(k, text);
    return why.empty() ? why : shown_name(edit_.fieldtable().field(k).name) + ": " + why;
  };
  // One column more than the longest text, but cut so that the field does not run past
  // kLastColumn.
  f.width = std::min(static_cast<int>(f.max_length) + 1, kLastColumn + 1 - kValueColumn);
  return f;
}

std::string EmployeeForm::value(int i) const {
  return edit_.value(record_, fields_.at(static_cast<std::size_t>(i)));
}

// Remembers the reason for a refusal and the field it belongs to, since the edit keeps its old
// value and would show no trace of it. Only an accepted text in that same field clears the reason;
// moving on and filling another field leaves it on the screen.
void EmployeeForm::set_value(int i, const std::string& text) {
  const int k = fields_.at(static_cast<std::size_t>(i));
  const std::optional<std::string> refused = edit_.set_value(record_, k, text);
  if (refused) {
    typed_refusal_ = *refused;
    refused_field_ = k;
  } else if (refused_field_ == k) {
    typed_refusal_.clear();
    refused_field_ = 0;
  }
}

std::string EmployeeForm::meaning(int k) const {
  const std::string v = edit_.value(record_, k);
  const int jobcount = edit_.jobcount();
  switch (k) {
    case 1:
      return "The employee's name, left-justified. A name that begins with zzzzz marks a record "
             "that the lists pass over.";
    case 2:
      return "The employee number, a whole number of at most " +
             std::to_string(edit_.layout().width(k)) +
             " digits: CREWLIST's lists print its value, the run's results the digits as kept.";
    case 3: {
      // The same limit, a value of at least 1, separates the active records from those passed
      // over, so blank and 0 end here and never reach the tie count.
      if (numeric_value(v) < 1) {
        return "Not active: blank and 0 mean not active, and the run and CREWLIST's lists pass "
               "over the record.";
      }
      std::string out = "Seniority " + v + ": active, scheduled by seniority, lowest first.";
      if (const int ties = edit_.ties(record_)) {
        out += " A tie with " + std::to_string(ties) + (ties == 1 ? " other" : " others") +
               ": the run takes tied employees in the order of its sort.";
      }
      return out;
    }
    case 6:
      return "Preferred shifts, most preferred first (1 Days, 2 Swing, 3 Grave, 4 Relief): " +
             shifts_words(v) + ".";
    case 7: {
      if (numeric_value(v) == 0) return "Preferred (permanent) job: none.";
      const int j = static_cast<int>(whole_value(v));
      std::string out = "Preferred (permanent) job: " + job_words(edit_.jobs(), jobcount, j) + ".";
      if (j >= 1 && j <= 3) out += " An employee whose preferred job is 1 to 3 is never scheduled.";
      return out;
    }
    case 8: {
      if (v.empty()) return "Job choices, in the employee's order: none.";
      std::vector<int> choices;
      std::size_t at = 0;
      // Splits at single blanks: "5 19 8" gives 5, 19 and 8, and at then lies past the end. The
      // last number has no blank after it, hence the npos case.
      while (at < v.size()) {
        std::size_t end = v.find(' ', at);
        if (end == std::string::npos) end = v.size();
        choices.push_back(std::stoi(v.substr(at, end - at)));
        at = end + 1;
      }
      // Each job with its description, the descriptions shortened as far as
      // the lines under the form need.
      std::string out;
      // Tries ever shorter descriptions and stops at the first text that fits the meaning rows.
      // With a limit of 12, "2 Union steward (reserved)" becomes "2 Union stewar."; with 0 only
      // the numbers remain. The last text is returned even if it is still too long.
      for (std::size_t longest :
           {std::size_t{255}, std::size_t{20}, std::size_t{12}, std::size_t{6}, std::size_t{0}}) {
        std::string jobs;
        for (int j : choices) {
          if (!jobs.empty()) jobs += ", ";
          std::string words =
              j == 0 ? std::string("0 (a blank)") : job_words(edit_.jobs(), jobcount, j);
          const std::size_t number = std::to_string(j).size();
          // The 1 is the blank between the number and its description, so longest counts the
          // characters of the description alone. A 0 is not shortened.
          if (j != 0 && words.size() > number + 1 + longest) {
            words = longest == 0 ? std::to_string(j) : words.substr(0, number + 1 + longest) + ".";
          }
          jobs += words;
        }
        out = "Job choices, in the employee's order: " + jobs + ".";
        if (message_lines(out).size() <= static_cast<std::size_t>(kMeaningRows)) break;
      }
      return out;
    }
    default:
      return "As text, at most " + std::to_string(edit_.layout().width(k)) + " characters.";
  }
}

// Draws the form around the field with index i. The check runs once per draw, and its findings
// serve both the "!" marks and the reason below.
void EmployeeForm::draw(int i) {
  const int editing = fields_.at(static_cast<std::size_t>(i));
  sh_.box("EMPLOYEE RECORD " + std::to_string(record_ + 1));
  const reading::Problems found = edit_.findings(record_);
  // Gives the first finding for a field, or an empty text when it has none.
  auto refusal_of = [&](int k) -> std::string {
    for (const reading::Problem& p : found) {
      if (field_number(p) == k) return screen_form(p.what);
    }
    return "";
  };
  for (int k = 1; k <= 8; ++k) {
    const int row = kFormTop + k - 1;
    const int width = edit_.layout().width(k);
    const std::string label =
        fit(edit_.fieldtable().field(k).name, 22) + " (" + std::to_string(width) + ")";
    put_text(sh_, row, 1, refusal_of(k).empty() ? " " : "!", 1, true);
    put_text(sh_, row, 3, label, kValueColumn - 4);
    if (width == 0) {
      // A field of width 0 has no index in fields_; index_of() would give the first field for it,
      // so it must not reach draw_field().
      put_text(sh_, row, kValueColumn, "(not defined in EMPLOYEE.INF)", 40);
    } else if (k != editing) {
      draw_field(sh_, field(index_of(k)), edit_.value(record_, k));
    }
  }
  // The texts below the fields change with the field and may be shorter than the last ones, so
  // their rows are cleared first.
  for (int r = 14; r <= kMessageRow; ++r) sh_.eb(r);
  const std::vector<std::string> lines = wrap_text(meaning(editing), kLastColumn, kMeaningRows);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    put_text(sh_, kMeaningTop + static_cast<int>(l), 1, lines[l], kLastColumn);
  }
  // Shown whichever field is being edited, because it concerns the whole record.
  if (const double j = whole_value(edit_.value(record_, 7)); j >= 1 && j <= 3) {
    put_text(sh_, kReasonRow - 1, 1,
             "! Preferred job " + std::to_string(static_cast<int>(j)) +
                 " is a reserved one: the run never schedules this employee",
             kLastColumn, true);
  }
  // A refused text comes before the check's finding, as both use the same rows. It names its own
  // field, which may no longer be the one being edited.
  if (!typed_refusal_.empty()) {
    put_lines(sh_, kReasonRow, 1,
              "! " + shown_name(edit_.fieldtable().field(refused_field_).name) + ": " +
                  typed_refusal_ + " (the field keeps what it holds)",
              kLastColumn, kReasonRows, true);
  } else if (const std::string reason = refusal_of(editing); !reason.empty()) {
    put_lines(sh_, kReasonRow, 1, "! " + reason, kLastColumn, kReasonRows, true);
  }
  if (!message_.empty()) draw_message(sh_, kMessageRow, message_);
  const KeyName keys[] = {
      {"Enter Tab", "next field"}, {"\x18\x19", "field"}, {"Esc", "back to the list"}};
  key_row(sh_, keys);
}

}  // namespace crew
