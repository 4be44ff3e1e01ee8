/*
 * Prints the job list in an order chosen at the keyboard. The question stores the key and runs
 * `jobsort`, which leaves job numbers in `joborder`; the headings follow, then one line for each
 * position. The question has to come first, because the print loop takes its order from `joborder`
 * alone.
 */
#include "reports/job_list.h"

#include <string>
#include <string_view>

#include "shell/formulas.h"
#include "shell/routines.h"

namespace crew {

namespace {

constexpr std::string_view kColumnHeader =
    "   JOB #   BRACKET        DESCRIPTION                         BASE WAGE";
constexpr char kRuleByte = static_cast<char>(241);

// A number with its sign position in front and no blank after it: " 7", "-3".
std::string signed_text(long long n) { return (n < 0 ? "" : " ") + std::to_string(n); }

void order_question(CrewlistState& st) {
  Shell& sh = st.sh;
  sh.box("JOB LIST print selection");
  sh.console().locate(5, 1);
  sh.center("Alphabetically");
  sh.center("Wages from high to low");
  sh.menu_key("aw");
  st.data.jobsortmode = sh.keyhit;
  sh.call("jobsort");
}

void title_lines(Shell& sh) {
  PrinterOutput& p = sh.printer();
  p.send("\x0e");
  p.tab(6);
  p.text("    CURRENT JOB LIST");
  p.send("\x14");
  p.line_end();

  const DateTime now = sh.clock().now();
  p.tab(15);
  p.text(time_text(now));
  p.next_zone();
  p.next_zone();
  p.text(date_text(now));
  p.send("\n\n\n");
  p.line_end();

  p.text(kColumnHeader);
  p.line_end();
  p.send(std::string(79, kRuleByte));
  p.line_end();
}

void job_line(PrinterOutput& p, int n, const Job& job) {
  p.tab(5);
  // The number's sign position is column 5, so job 7 has its digit in column 6 and job 100 fills
  // columns 6 to 8.
  p.text(signed_text(n));
  p.text(") ");
  p.tab(15);
  p.text(job.jobbracket);
  // Columns 15 to 22 hold eight characters; after a longer bracket this tab starts a new line, and
  // the job takes two.
  p.tab(23);
  p.text(job.jobdescription);
  p.tab(65);
  p.text(job.basewage);
  p.line_end();
}

}  // namespace

void job_list(CrewlistState& st) {
  Shell& sh = st.sh;
  order_question(st);
  sh.call("prtdate");
  sh.box("PRINTING JOB LIST ... please wait");
  title_lines(sh);
  for (int pos = 1; pos <= st.data.jobtable.jobcount; ++pos) {
    const int n = st.data.joborder.at(pos);
    job_line(sh.printer(), n, st.data.jobtable.job_or_empty(n));
  }
}

}  // namespace crew
