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

constexpr std::string_view kNameLineStart(
    "\0\x1b"
    "E",
    3);  // byte 0, emphasized printing on
constexpr std::string_view kEmphasizedOff(
    "\x1b"
    "F");

// A job number as the list writes it: its sign position, then its digits.
std::string job_number(std::string_view field) { return " " + whole_digits(field); }
std::string job_number(int j) { return " " + numtext(j); }

void name_line(PrinterOutput& p, const EmployeeRecord& r) {
  p.send(kNameLineStart);
  p.text(r.seniority);
  p.text("-");
  p.text(r.emplname);
  if (numeric_value(r.emplnumber) > 0) {
    p.text("  EMPL. #");
    p.text(r.emplnumber);
  }
  if (numeric_value(r.hiredate) > 0) {
    p.text("  HIRE DATE: ");
    p.text(r.hiredate);
  }
  if (numeric_value(r.phone) > 0) {
    p.text("  TEL.: ");
    p.text(r.phone);
  }
  p.send(kEmphasizedOff);
  p.line_end();
}

// The number printed is the whole value that names the job, so that it always
// agrees with the description beside it.
void preferred_job_line(PrinterOutput& p, const JobTable& jobs, std::string_view prefjob) {
  p.text("PREFERRED JOB: ");
  if (numeric_value(prefjob) > 0) {
    const double whole = whole_value(prefjob);
    p.text(job_number(prefjob));
    p.text(") ");
    p.text(job_description(jobs, whole));
  } else {
    p.text("none");
  }
  p.line_end();
}

void preferred_shift_line(PrinterOutput& p, std::string_view prefshifts) {
  p.text("PREFERRED SHIFT(s): ");
  if (numeric_value(prefshifts) == 0) {
    p.text("none");
  } else {
    print_shift_names(p, prefshifts);
  }
  p.line_end();
}

// Odd positions at column 1, even ones at column 41, each entry followed by a
// move to the next print zone: short entries pair up on one line.
void job_choices(PrinterOutput& p, const JobTable& jobs, std::string_view jobchoices) {
  for (std::size_t i = 0; i < jobchoices.size(); ++i) {
    const int j = job_choice_number(jobchoices[i]);
    if (j <= 0) continue;
    p.tab(i % 2 == 0 ? 1 : 41);  // position p = i + 1
    p.text(job_number(j));
    p.text(") ");
    p.text(job_description(jobs, j));
    p.next_zone();
  }
}

}  // namespace

void complete_employee_list(CrewlistState& st) {
  Shell& sh = st.sh;
  DataTables& d = st.data;
  PrinterOutput& p = sh.printer();
  ListFile list_file(d);
  employee_order_question(st);
  sh.call("prtdate");
  print_list_title(p);
  sh.box("Printing EMPLOYEE list");
  EmplFile& file = list_file.open(sh);
  for (std::int64_t pos = 1; pos <= d.emplcount; ++pos) {
    const EmployeeRecord r = file.read(d.emplorder.at(static_cast<int>(pos)));
    if (!is_listed(r)) continue;
    name_line(p, r);
    preferred_job_line(p, d.jobtable, r.prefjob);
    preferred_shift_line(p, r.prefshifts);
    job_choices(p, d.jobtable, r.jobchoices);
    p.line_end();
    p.line_end();
  }
}

}  // namespace crew
