#include <string>
#include <string_view>

#include "data/employee_file.h"
#include "data/numeric.h"
#include "load/emplfile.h"
#include "reports/employee_list_parts.h"
#include "reports/employee_lists.h"
#include "reports/listed_record.h"
#include "shell/formulas.h"

namespace crew {

namespace {

// The job choices, one entry per job: odd positions from column 1, even ones
// from column 41 (the first move starts a new line below the field's name).
void job_choices(PrinterOutput& p, const JobTable& jobs, std::string_view jobchoices) {
  for (std::size_t i = 0; i < jobchoices.size(); ++i) {
    const int j = job_choice_number(jobchoices[i]);
    if (j <= 0) continue;
    p.tab(i % 2 == 0 ? 1 : 41);  // position p = i + 1
    p.text(job_description(jobs, j));
    p.text(" (");
    p.text(numtext(j));
    p.text(")");
  }
}

// The value part of field k, ending with the line end.
void value_part(PrinterOutput& p, const JobTable& jobs, const EmployeeRecord& r, int k) {
  const std::string& value = r.field(k);
  switch (k) {
    case 2:
    case 3:
      p.text(whole_digits(value));
      break;
    case 6:
      print_shift_names(p, value);
      break;
    case 7:
      if (numeric_value(value) > 0) {
        p.text(job_description(jobs, whole_value(value)));
        p.text(" (");
        p.text(whole_digits(value));
        p.text(")");
      } else {
        p.text(value);
      }
      break;
    case 8:
      job_choices(p, jobs, value);
      break;
    default:
      p.text(value);
      break;
  }
  p.line_end();
}

// One field entry: the field's name from column 15, a blank, the value part
// from column 38 (of the next line when the name reaches that far).
void field_entry(PrinterOutput& p, const DataTables& d, const EmployeeRecord& r, int k) {
  p.tab(15);
  p.text(d.fieldtable.field(k).name);
  p.text(" ");
  p.tab(38);
  value_part(p, d.jobtable, r, k);
}

void print_custom_list(CrewlistState& st, ListFile& list_file, std::string_view listfields) {
  Shell& sh = st.sh;
  DataTables& d = st.data;
  PrinterOutput& p = sh.printer();
  EmplFile& file = list_file.open(sh);
  sh.call("prtdate");
  print_list_title(p);
  p.line_end();
  p.line_end();
  sh.box("Printing EMPLOYEE list");
  for (std::int64_t pos = 1; pos <= d.emplcount; ++pos) {
    const EmployeeRecord r = file.read(d.emplorder.at(static_cast<int>(pos)));
    if (!is_listed(r)) continue;
    for (char digit : listfields) field_entry(p, d, r, digit - '0');
    p.line_end();
  }
}

}  // namespace

void custom_employee_list(CrewlistState& st) {
  ListFile list_file(st.data);
  employee_order_question(st);
  const std::string listfields = list_field_selection(st);
  print_custom_list(st, list_file, listfields);
}

}  // namespace crew
