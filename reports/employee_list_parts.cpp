/*
 * Supplies the pieces both employee lists share: two write straight to the printer, two return
 * text for the caller to print.
 */
#include "reports/employee_list_parts.h"

#include "data/employee_file.h"
#include "data/numeric.h"
#include "shell/formulas.h"

namespace crew {

void print_list_title(PrinterOutput& p) {
  p.send("\x0e");
  p.tab(13);
  p.text("EMPLOYEE LIST");
  p.send("\x14");
  p.line_end();
}

void print_shift_names(PrinterOutput& p, std::string_view prefshifts) {
  const std::string_view first_four = prefshifts.substr(0, 4);
  for (std::size_t i = 0; i < first_four.size(); ++i) {
    const double d = numeric_value(first_four.substr(i, 1));
    if (d > 0) {
      p.text(shiftname(static_cast<int>(d)));
      p.text(" ");
    }
  }
}

const std::string& job_description(const JobTable& jobs, double whole) {
  static const std::string kNone;
  // Written as a negation so that NaN is turned away too; it must precede the cast, since
  // converting a value like 1e300 to int is undefined.
  if (!(whole >= 0 && whole <= JobTable::kMaxJob)) return kNone;
  return jobs.job_or_empty(static_cast<int>(whole)).jobdescription;
}

std::string whole_digits(std::string_view field) { return whole_numtext(whole_value(field)); }

}  // namespace crew
