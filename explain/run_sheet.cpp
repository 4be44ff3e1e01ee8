/*
 * Builds the sheet as a list of text lines from top to bottom, then hands it to the printer as a
 * single page. The sections before the list of employees without work are written in full; that
 * list comes last because its length depends on how many lines the others have used. The run must
 * have been traced, since the employee counts and the reasons come from its trace. Columns are set
 * by padding, with 79 characters as the width of a line.
 */
#include "explain/run_sheet.h"

#include <algorithm>
#include <cstdio>

#include "explain/printed_pages.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "history/sha256.h"
#include "shell/routines.h"
#include "shell/shell.h"

namespace crew::explain {

namespace {

// The dollar sign stands first and the amount fills ten places after it, so amounts printed under
// each other line up at the cents: 23.10 gets five spaces after the sign.
std::string money(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "$%10.2f", v);
  return buf;
}

std::string number(long long n, std::size_t width) {
  return padded(std::to_string(n), width, true);
}

// The last `width` characters of a long text, marked as cut.
std::string tail(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  // The three dots count toward the width: a folder of 100 characters cut to 68 keeps its last 65.
  // The end of a path is kept because it tells one workplace or file from another. `width` must be
  // at least 3.
  return "..." + text.substr(text.size() - (width - 3));
}

}  // namespace

std::vector<std::string> run_sheet(const LoadedWorkplace& w, const RunOutcome& run,
                                   const DateTime& when, const std::string& folder,
                                   const RunRecord* record) {
  const DataTables& d = w.data();
  const ScheduleResult& r = run.result;
  std::vector<std::string> lines;
  const std::string stamp = date_text(when) + " " + time_text(when);
  // The title is padded to what the stamp leaves of the 79 columns, so the stamp ends at the right
  // edge.
  lines.push_back(padded("RUN SHEET OF A SCHEDULING RUN", 79 - stamp.size()) + stamp);
  lines.push_back("Workplace: " + tail(folder, 68));
  lines.push_back(std::string("Answers: priority to the PERMANENT job ") +
                  yes_no(run.answers.permfirst) + ", priority to SHIFT PREFERENCE " +
                  yes_no(run.answers.shiftfirst));
  lines.push_back("");

  lines.push_back("Data files read, in the order CREWSET reads them");
  for (const reading::FileRead& f : w.files_read()) {
    const std::string name = "  " + tail(f.on_disk_name(), 50);
    // A file without contents to show gets neither size nor digest; a file that exists but is
    // empty goes on to the lines below and shows 0 bytes.
    if (!f.bytes) {
      lines.push_back(padded(name, 30) + "missing: read as an empty file");
      continue;
    }
    lines.push_back(padded(name, 52) + number(static_cast<std::int64_t>(f.bytes->size()), 12) +
                    " bytes");
    // The digest has 64 hexadecimal digits, too long to share a line with name and size; with the
    // indent and label it takes 76 columns.
    lines.push_back("    SHA-256 " + sha256_hex(*f.bytes));
  }
  lines.push_back("");
  if (record) {
    const RecordWords words = record_words(*record);
    for (std::string& l : wrapped(words.sentence, 79, 0, 2)) lines.push_back(std::move(l));
    if (!words.hash.empty()) lines.push_back("    " + words.hash);
    lines.push_back("");
  }

  lines.push_back("Positions          Asked   Filled   Vacant");
  const std::array<ShiftCount, 5> counts = counts_by_shift(r);
  ShiftCount all;
  // Shift 0 goes last, below the shifts that a run fills.
  for (int s : {1, 2, 3, 4, 0}) {
    const ShiftCount& c = counts[static_cast<std::size_t>(s)];
    all.asked += c.asked;
    all.filled += c.filled;
    all.vacant += c.vacant;
    // The row is left out only after its counts have gone into the totals, so "All shifts" covers
    // shift 0 either way.
    if (s == 0 && c.asked == 0) continue;
    std::string line = "  " + padded(shift_words(s), 12) + number(c.asked, 8) +
                       number(c.filled, 9) + number(c.vacant, 9);
    if (s == 0) line += "   never filled by a run";
    lines.push_back(line);
  }
  lines.push_back("  " + padded("All shifts", 12) + number(all.asked, 8) + number(all.filled, 9) +
                  number(all.vacant, 9));
  lines.push_back("");
  lines.push_back("Hourly cost of the positions filled       " + money(filled_cost(d, r)));
  lines.push_back("Hourly cost of the work force asked for   " + money(asked_cost(d, r)) +
                  "  (base wages)");
  lines.push_back("");

  // The list of those without work passes over the records CREWSET's lists
  // pass over.
  std::vector<const Employee*> without;
  // Counts everyone without a job, including those the list leaves out; the difference from
  // `without` is what the sentence below reports as not listed. With 5 out of work and 2 of them
  // passed over, `without` holds 3.
  std::size_t without_work = 0;
  int examined = 0;
  for (const Employee& e : w.employees()) {
    // Passed-over employees count as examined too; only those the run never came to do not.
    if (trace_of(run, e).fate != Fate::kNotReached) ++examined;
    if (job_of(run, e) != 0) continue;
    ++without_work;
    if (!passed_over_by_lists(e)) without.push_back(&e);
  }
  const std::size_t all_employees = w.employees().size();
  auto say = [&lines](const std::string& text) {
    for (std::string& l : wrapped(text, 79, 0, 2)) lines.push_back(std::move(l));
  };
  const std::size_t unlisted = without_work - without.size();
  say("Employees: " + std::to_string(all_employees) + " in seniority order, " +
      std::to_string(examined) + " examined, " + std::to_string(all_employees - without_work) +
      " placed, " + std::to_string(without_work) + " without work" +
      (unlisted == 0 ? std::string(".")
                     : ", of whom " + std::to_string(unlisted) +
                           (unlisted == 1 ? " is a record" : " are records") +
                           " that CREWSET's lists pass over (a name beginning zzzzz), "
                           "not listed."));
  if (r.ended_early) {
    // The record may not be found among the employees, in which case its bare number is printed
    // instead of a person.
    const Employee* last = w.by_record(r.lastscanned);
    say("The run ended early: " +
        (last ? person(*last) : "record " + std::to_string(r.lastscanned)) +
        " filled the last open position.");
  }
  if (!without.empty()) {
    // An empty line sets the list apart from the sentences above, which a
    // reader of the printed page's text (pdftotext -layout) otherwise lines
    // up with the list's columns ("80 in seniority   order").
    lines.push_back("");
    lines.push_back("Employees without work");
    // The name column is as wide as the longest name listed, but between 4 and 30 characters;
    // longer names are cut to fit.
    std::size_t name_width = 4;
    for (const Employee* e : without) name_width = std::max(name_width, name_of(*e).size());
    name_width = std::min<std::size_t>(name_width, 30);
    const std::size_t most = static_cast<std::size_t>(kSheetLines);
    const std::size_t room = lines.size() + 2 <= most ? most - lines.size() : 2;
    // When the list does not fit, one line of the room is kept for the closing count. With 40
    // lines used, the heading included, the room is 16: 16 employees are all shown, while of 20
    // the first 15 are shown and the last line counts 5 more. The room is at least 2, so at least
    // one name appears.
    const std::size_t shown = without.size() <= room ? without.size() : room - 1;
    for (std::size_t i = 0; i < shown; ++i) {
      const Employee& e = *without[i];
      std::string line = padded(seniority_of(e), 7, true) + "  " +
                         padded(name_of(e).substr(0, name_width), name_width) + "  " +
                         without_work_words(d, run, e);
      // Beside a name of 30 characters the reason has 38 columns left; what runs past the edge is
      // cut, not wrapped, so each employee takes exactly one line.
      lines.push_back(line.substr(0, 79));
    }
    if (shown < without.size()) {
      lines.push_back("  ... and " + std::to_string(without.size() - shown) +
                      " more without work; 'crewrun' lists every placement.");
    }
  }
  return lines;
}

void print_run_sheet(const std::vector<std::string>& lines, PrinterSink& printer,
                     const DateTime& now) {
  print_pages({lines}, printer, now);
}

}  // namespace crew::explain
