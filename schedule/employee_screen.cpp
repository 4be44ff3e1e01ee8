#include "schedule/employee_screen.h"

#include <utility>

#include "data/numeric.h"
#include "widgets/screen_text.h"
#include "reading/data_file.h"
#include "schedule/check_screen.h"
#include "schedule/save_check.h"
#include "schedule/task_row.h"
#include "shell/escape.h"

namespace crew {

namespace {

constexpr int kListTop = 5;
constexpr int kListRows = 18;
constexpr int kInfoRow = 23;
constexpr int kMessageRow = 24;
constexpr int kFormTop = 5;
constexpr int kValueColumn = 34;
constexpr int kMeaningTop = 15;
constexpr int kReasonRow = 20;

bool is_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

void employees_screen(ScheduleState& st) {
  const WorkplaceView& v = st.view;
  if (!v.crewset.fieldtable) {
    st.tell("EMPLOYEE.INF cannot be loaded, and it lays out the records: press c", true);
    return;
  }
  const std::string name = st.sh.defaults.data_drive() + "EMPLFILE.INF";
  auto layout = RecordLayout::of(*v.crewset.fieldtable, name);
  if (!layout) {
    st.tell("The fields of EMPLOYEE.INF do not fit a record: press c", true);
    return;
  }
  auto kept = read_kept_file(st.sh.files(), name);
  if (!kept) {
    st.tell("EMPLFILE.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  const bool broken = !v.stops_of(reading::DataFile::kEmployees).empty();
  if (broken &&
      !findings_before_editing(st, reading::DataFile::kEmployees,
                               "The editor starts from every record of the file; saving "
                               "replaces EMPLFILE.INF, the old one kept as EMPLFILE.BAK.")) {
    return;
  }
  std::string notice;
  JobTable jobs;
  int jobcount = -1;
  if (v.crewset.jobtable) {
    jobs = *v.crewset.jobtable;
    jobcount = jobs.jobcount;
  } else {
    notice = "JOBLIST.INF cannot be loaded: the jobs are shown by number only";
  }
  EmployeeEdit edit(records_of(kept->bytes.value_or("")), *v.crewset.fieldtable, *layout,
                    std::move(jobs), jobcount, broken);
  EmployeeBrowser browser(st, std::move(*kept), std::move(edit), std::move(notice));
  browser.run();
}

// ---- the browser

EmployeeBrowser::EmployeeBrowser(ScheduleState& st, KeptFile file, EmployeeEdit edit,
                                 std::string notice)
    : st_(st),
      sh_(st.sh),
      file_(std::move(file)),
      edit_(std::move(edit)),
      list_(kListTop, kListRows),
      notice_(std::move(notice)) {
  reorder(-1);
}

int EmployeeBrowser::current() const {
  return order_.empty() ? -1 : order_[static_cast<std::size_t>(list_.cursor())];
}

bool EmployeeBrowser::jump_to(const std::string& typed) {
  const std::optional<int> at = edit_.find(order_, typed);
  if (at) list_.set_cursor(*at);
  return at.has_value();
}

void EmployeeBrowser::reorder(int keep_record) {
  order_ = edit_.order(by_name_);
  list_.resize(static_cast<int>(order_.size()));
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (order_[i] == keep_record) list_.set_cursor(static_cast<int>(i));
  }
}

std::string EmployeeBrowser::row_text(int n) const {
  std::string choices = edit_.value(n, EmployeeEdit::kJobChoices);
  return " " + right_in(edit_.value(n, 3), 5) + (edit_.ties(n) > 0 ? "=" : " ") + " " +
         fit(edit_.value(n, 1), 20) + " " + fit(edit_.value(n, 2), 8) + " " +
         fit(edit_.value(n, 6), 6) + " " + right_in(edit_.value(n, 7), 3) + "  " + choices;
}

void EmployeeBrowser::draw() {
  sh_.box("EMPLOYEES");
  put_text(sh_, 4, 1, " Snrty  Name                 Number   Shifts Job  Job choices", kLastColumn);
  list_.draw(
      sh_, [this](int i) { return row_text(order_[static_cast<std::size_t>(i)]); },
      [this](int i) {
        const int n = order_[static_cast<std::size_t>(i)];
        return edit_.edited(n) && !edit_.findings(n).empty();
      });
  if (order_.empty()) put_text(sh_, kListTop, 2, "No employees yet: press a to add one", 60);
  sh_.eb(kInfoRow);
  if (in_search_) {
    put_text(sh_, kInfoRow, 1, "Search: " + searching_, 40, true);
  } else {
    put_text(sh_, kInfoRow, 1,
             std::to_string(edit_.size()) + " employees (at most 500), in " +
                 (by_name_ ? "name" : "seniority") + " order",
             50);
    if (edit_.changed()) put_text(sh_, kInfoRow, 62, "changed, not saved", 18, true);
  }
  sh_.eb(kMessageRow);
  if (!message_.empty()) {
    put_text(sh_, kMessageRow, 1, message_, kLastColumn, true);
  } else if (!notice_.empty()) {
    put_text(sh_, kMessageRow, 1, notice_, kLastColumn, true);
  }
  if (in_search_) {
    const KeyName keys[] = {{"letters", "a name"},
                            {"digits", "a seniority"},
                            {"Backspace", ""},
                            {"Enter Esc", "end the search"}};
    key_row(sh_, keys);
  } else {
    const KeyName keys[] = {{"\x18\x19 PgUp PgDn", ""},
                            {"Enter", "form"},
                            {"a", "add"},
                            {"r", "remove"},
                            {"o", "order"},
                            {"/", "search"},
                            {"s", "save"},
                            {"Esc", "back"}};
    key_row(sh_, keys);
  }
}

void EmployeeBrowser::say(std::string text, bool alert) {
  message_ = std::move(text);
  if (alert) sh_.errtune();
}

void EmployeeBrowser::search() {
  in_search_ = true;
  searching_.clear();
  for (;;) {
    draw();
    const ScreenKey key = read_typed_key(sh_);
    if (key.is_enter() || key.is_esc()) break;
    if (key.is_backspace()) {
      if (!searching_.empty()) searching_.pop_back();
      continue;
    }
    const auto ch = static_cast<unsigned char>(key.code);
    if (key.is_typed()) {
      if (jump_to(searching_ + static_cast<char>(ch))) {
        searching_ += static_cast<char>(ch);
      } else {
        sh_.errtune();
      }
      continue;
    }
    // Any other key ends the search and does what it does in the list.
    in_search_ = false;
    handle(key);
    return;
  }
  in_search_ = false;
}

void EmployeeBrowser::open_form(int record, int field) {
  EmployeeForm form(sh_, edit_, record, message_);
  message_.clear();
  run_form(sh_, form, form.index_of(field));
  reorder(record);
}

void EmployeeBrowser::save() {
  for (int n = 0; n < edit_.size(); ++n) {
    if (!edit_.edited(n)) continue;
    const reading::Problems found = edit_.findings(n);
    if (!found.empty()) {
      // The form shows what is wrong beside the field.
      message_ = "Not saved: " + screen_form(found.front().where.text());
      sh_.errtune();
      open_form(n, field_number(found.front()));
      return;
    }
  }
  if (!edit_.changed()) {
    say("No changes to save", false);
    return;
  }
  if (edit_.size() > kMaxEmployees) {
    say("Not saved: " + std::to_string(edit_.size()) +
            " employees, and the programs sort at most " + std::to_string(kMaxEmployees),
        true);
    return;
  }
  const std::string bytes = edit_.bytes();
  const reading::Problems found =
      new_problems(sh_.files(), file_.dos_name, bytes, [this](const reading::Problem& p) {
        const int n = place_number(p, Place::Unit::kRecord);
        return n == 0 || n > edit_.size() || edit_.edited(n - 1);
      });
  if (!found.empty()) {
    const int n = place_number(found.front(), Place::Unit::kRecord);
    message_ = "Not saved: " + screen_form(found.front().text());
    sh_.errtune();
    if (n >= 1 && n <= edit_.size()) {
      message_ = "Not saved: " + screen_form(found.front().where.text() + ": " + found.front().what);
      open_form(n - 1, field_number(found.front()));
    }
    return;
  }
  const SaveResult r = save_kept_file(sh_.files(), file_, bytes);
  if (r.saved()) edit_.mark_saved();
  say(r.message, !r.saved());
}

bool EmployeeBrowser::handle(const ScreenKey& key) {
  message_.clear();
  if (list_.navigate(key)) return true;
  if (key.is_esc()) return !may_leave(sh_, edit_.changed(), kMessageRow);
  if (key.is_enter()) {
    if (current() < 0) {
      sh_.errtune();
    } else {
      open_form(current(), 1);
    }
    return true;
  }
  if (key.is_function(3) || key.code == '/') {
    search();
    return true;
  }
  switch (key.letter()) {
    case 'm':
      if (may_leave(sh_, edit_.changed(), kMessageRow)) throw MenuEscape{};
      return true;
    case 'a':
      if (auto refused = edit_.add()) {
        say(*refused, true);
      } else {
        reorder(edit_.size() - 1);
        open_form(edit_.size() - 1, 1);
      }
      return true;
    case 'r': {
      const int n = current();
      if (n < 0) break;
      std::string name = edit_.value(n, 1);
      if (name.empty()) name = "record " + std::to_string(n + 1);
      if (ask_yes_no(sh_, kMessageRow, "Remove " + name)) {
        edit_.remove(n);
        reorder(-1);
        say(name + " removed: save to make it so", false);
      }
      return true;
    }
    case 'o':
      by_name_ = !by_name_;
      reorder(current());
      return true;
    case 's':
      save();
      return true;
    default:
      break;
  }
  sh_.errtune();
  return true;
}

void EmployeeBrowser::run() {
  do {
    draw();
  } while (handle(read_command_key(sh_)));
}

// ---- the form

EmployeeForm::EmployeeForm(Shell& sh, EmployeeEdit& edit, int record, std::string message)
    : sh_(sh), edit_(edit), record_(record), message_(std::move(message)) {
  for (int k = 1; k <= 8; ++k) {
    if (edit_.layout().width(k) > 0) fields_.push_back(k);
  }
}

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
  f.row = kFormTop + k - 1;
  f.column = kValueColumn;
  if (k == EmployeeEdit::kJobChoices) {
    // Job numbers of up to three digits, a blank between.
    f.max_length = static_cast<std::size_t>(width) * 4;
    f.accepts = [](unsigned char ch) { return is_digit(ch) || ch == ' '; };
  } else {
    f.max_length = static_cast<std::size_t>(width);
    if (k == 2 || k == 3 || k == 7) f.accepts = is_digit;
    if (k == 6) f.accepts = [](unsigned char ch) { return ch >= '1' && ch <= '4'; };
  }
  f.width = std::min(static_cast<int>(f.max_length) + 1, kLastColumn + 1 - kValueColumn);
  return f;
}

std::string EmployeeForm::value(int i) const {
  return edit_.value(record_, fields_.at(static_cast<std::size_t>(i)));
}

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
    case 3: {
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
      std::string out;
      std::size_t at = 0;
      while (at < v.size()) {
        std::size_t end = v.find(' ', at);
        if (end == std::string::npos) end = v.size();
        if (!out.empty()) out += ", ";
        const int j = std::stoi(v.substr(at, end - at));
        out += j == 0 ? std::string("0 (a blank)") : job_words(edit_.jobs(), jobcount, j);
        at = end + 1;
      }
      return "Job choices, in the employee's order: " + out + ".";
    }
    default:
      return "As text, at most " + std::to_string(edit_.layout().width(k)) + " characters.";
  }
}

void EmployeeForm::draw(int i) {
  const int editing = fields_.at(static_cast<std::size_t>(i));
  sh_.box("EMPLOYEE RECORD " + std::to_string(record_ + 1));
  const reading::Problems found = edit_.findings(record_);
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
      put_text(sh_, row, kValueColumn, "(not defined in EMPLOYEE.INF)", 40);
    } else if (k != editing) {
      draw_field(sh_, field(index_of(k)), edit_.value(record_, k));
    }
  }
  for (int r = 14; r <= kMessageRow; ++r) sh_.eb(r);
  const std::vector<std::string> lines = wrap_text(meaning(editing), kLastColumn, 4);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    put_text(sh_, kMeaningTop + static_cast<int>(l), 1, lines[l], kLastColumn);
  }
  if (!typed_refusal_.empty()) {
    put_text(sh_, kReasonRow, 1,
             "! " + edit_.fieldtable().field(refused_field_).name + ": " + typed_refusal_ +
                 " (the field keeps what it holds)",
             kLastColumn, true);
  } else if (const std::string reason = refusal_of(editing); !reason.empty()) {
    put_text(sh_, kReasonRow, 1, "! " + reason, kLastColumn, true);
  }
  if (!message_.empty()) put_text(sh_, kMessageRow, 1, message_, kLastColumn, true);
  const KeyName keys[] = {
      {"Enter Tab", "next field"}, {"\x18\x19", "field"}, {"Esc", "back to the list"}};
  key_row(sh_, keys);
}

}  // namespace crew
