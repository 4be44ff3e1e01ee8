#pragma once

#include <optional>
#include <string>
#include <vector>

#include "save/save.h"
#include "schedule/edit_save.h"
#include "schedule/employee_edit.h"
#include "schedule/schedule_state.h"
#include "widgets/form.h"
#include "widgets/list_screen.h"

namespace crew {

// "e": the employees of EMPLFILE.INF, laid out by EMPLOYEE.INF. Opens only
// when EMPLOYEE.INF can be loaded and lays out a record; EMPLFILE.INF is read
// once, when the browser opens, and its findings come first when the
// programs stop on it.
void employees_screen(ScheduleState& st);

// The browser: a row for each record, in seniority order or (with "o") in
// name order: seniority ("=" beside it for a tie), name, employee number,
// preferred shifts, preferred job and the first job choices. Keys: the
// cursor keys, PgUp/PgDn, Home/End; Enter opens the record's form; "a" adds
// a record at the end and opens it; "r" removes the record under the cursor
// after "Remove NAME (Y/N) ?"; "/" or F3 searches (the letters or digits
// typed then jump to the first name or seniority that begins with them);
// "s" saves; "h" shows the record's timeline (record_history); Esc and "m"
// go back, asking first when there are changes not saved. A save refused
// names the record and the field, and opens its form; one refused because
// another program changed the file offers to put the edit onto it as it now
// is.
class EmployeeBrowser : public ListScreen {
 public:
  EmployeeBrowser(ScheduleState& st, KeptFile file, EmployeeEdit edit, std::string notice);

  const EmployeeEdit& edit() const { return edit_; }
  // The record under the cursor.
  int current() const;
  // Puts the cursor on the first row whose name (letters) or seniority
  // (digits) begins with `typed`, as the search does; false, the cursor
  // where it was, when none does.
  bool jump_to(const std::string& typed);
  bool by_name() const { return by_name_; }

 private:
  void draw_content() override;
  bool unsaved() const override { return edit_.changed(); }
  void reorder(int keep_record);
  bool open_current();
  void add();
  bool remove();
  void search();
  bool search_further(const ScreenKey& key);
  void open_form(int record, int field);
  // "h": the timeline of the record under the cursor; an undo made there is
  // followed.
  bool history();
  void save();
  // Makes the browser show a merge onto the file as it now is.
  TakeMerged take_merged();
  // Whether the save answers for a problem the workplace would newly have,
  // and the refusal it gives.
  bool answers_for(const reading::Problem& p) const;
  Refusal refusal_for(const reading::Problem& p);
  std::string row_text(int record) const;

  ScheduleState& st_;
  KeptFile file_;
  EmployeeEdit edit_;
  std::vector<int> order_;
  bool by_name_ = false;
  KeyTable search_keys_;   // the keys while searching
  std::string searching_;  // the letters typed in a search
  bool in_search_ = false;
};

// The form of one record: every field of the first eight with its name from
// EMPLOYEE.INF and its width, and under the field being edited what it means
// (the shifts' names, the jobs' descriptions, whether the seniority makes
// the employee active) and what the check finds in it.
class EmployeeForm : public FormContent {
 public:
  EmployeeForm(Shell& sh, EmployeeEdit& edit, int record, std::string message);

  int field_count() const override { return static_cast<int>(fields_.size()); }
  TextField field(int i) const override;
  std::string value(int i) const override;
  void set_value(int i, const std::string& text) override;
  void draw(int i) override;

  // The form's index of field k (1..8); 0 when k is not shown.
  int index_of(int k) const;

 private:
  std::string meaning(int k) const;

  Shell& sh_;
  EmployeeEdit& edit_;
  int record_;
  std::vector<int> fields_;  // the field numbers shown, 1..8
  // Why the text last typed into a field could not stand in it (the field
  // keeps what it held), and that field's number.
  std::string typed_refusal_;
  int refused_field_ = 0;
  std::string message_;
};

}  // namespace crew
