/*
 * Builds the whole page of a scheduling run as one string. html_page makes a Page, calls its parts
 * in the order they appear on the page and takes the text out at the end. The parts share one
 * HtmlWriter with its stack of open elements: head and heading leave the html, body and main
 * elements open and end closes them, so the other parts must run in between and close whatever
 * they open. The employees' section ids, worked out once in the constructor, let earlier parts
 * link to sections written later.
 */
#include "explain/html_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "explain/html_changes.h"
#include "explain/html_writer.h"
#include "explain/listing_order.h"
#include "explain/page_assets.h"
#include "explain/page_explanation.h"
#include "explain/placements.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "explain/vacancy_report.h"
#include "history/sha256.h"
#include "shell/routines.h"

namespace crew::explain {

namespace {

// The machine-readable form for the datetime attribute. Each part is padded with zeros, so 7:08:09
// ends the text as T07:08:09. No time zone is given, so it reads as a local time.
std::string iso_time(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

// Two decimals are always kept, so 12.5 gives $12.50. snprintf stops at the buffer's size, so an
// enormous amount would be cut short and not written past the end.
std::string money(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "$%.2f", v);
  return buf;
}

// The digits of a seniority without its leading zeros, or "" when it is not
// a plain number.
std::string seniority_key(const Employee& e) {
  const std::string s = seniority_of(e);
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return {};
  // Only digits get this far. "0044" gives "44", and "000", where no other digit is found, gives
  // "0". Thus "044" and "44" share one key, which employee_anchors relies on to notice that they
  // clash.
  const std::size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? "0" : s.substr(first);
}

// employee_anchors puts this prefix before a seniority, and Page::reference looks for it to get
// the seniority back, so both must use the same constant.
constexpr std::string_view kSeniorityAnchor = "seniority-";

// What the vacancies say of the employees who asked for a job, in the order
// the page shows them. Those whose tries came to the job, or who found no
// position at all, are named, linked to their sections; the others are
// counted: those placed before their tries came to it (many, in a large work
// force: their own sections name the job among their choices and what they
// got), and those the run never looked for a position for, named once above
// the vacancies.
enum class Shown { kNamed, kCounted, kNamedAbove };
// One line of the list under a vacancy. A bidder belongs to the group whose code and tried flag
// both match; one that matched no group would still count in the "asked for it" total but stand in
// no line.
struct AskerGroup {
  const char* code;  // the bidder's code (Bidder::code), and whether they tried it
  bool tried;
  const char* words;  // the group's words on the page
  Shown shown;
};
// The order here is the order of the lines on the page. "not placed" stands twice and is told
// apart by the tried flag alone, so the code by itself is not a key.
constexpr std::array<AskerGroup, 6> kAskerGroups = {{
    {"not placed", true, "Tried it and found no opening", Shown::kNamed},
    {"placed after trying it", true, "Tried it, then got another position", Shown::kNamed},
    {"not placed", false, "Found no position; their tries never came to it", Shown::kNamed},
    {"placed first", false, "Got another position before their tries came to it", Shown::kCounted},
    {"not reached", false, "Not reached: the run had ended early", Shown::kNamedAbove},
    {"passed over", false, "Passed over: not active, or a reserved permanent job",
     Shown::kNamedAbove},
}};

// Writes the page, part by part, into one HtmlWriter.
class Page {
 public:
  // The page keeps references to the workplace and the run, so both must outlive it. The anchors
  // are made here, before any part is written, because links to the employees come earlier on the
  // page than their sections.
  Page(const LoadedWorkplace& w, const RunOutcome& run)
      : w_(w), run_(run), d_(w.data()), anchors_(employee_anchors(w)) {
    // About what an employee's section and row take.
    h_.reserve(32768 + 768 * w.employees().size());
  }

  void head(const DateTime& when, const std::string& name);
  void heading(const DateTime& when, const std::string& name);
  void totals();
  void placements();
  void without_work();
  void vacancies_part();
  void changes_part(const RunChanges& c) { write_changes_section(h_, c); }
  void never_looked_at();
  void employees();
  void files(const RunRecord* record);
  void end();

  std::string take() { return h_.take(); }

 private:
  // Positions count from 1 in the order of w.employees(), the order in which employee_anchors
  // fills the vector, so position 1 is element 0. The index is not checked.
  const std::string& anchor(const Employee& e) const {
    return anchors_[static_cast<std::size_t>(e.position - 1)];
  }
  // How the page refers to an employee in a list of many: the seniority, or
  // "record 12" when it is not a plain number of this employee alone.
  std::string reference(const Employee& e) const {
    const std::string& a = anchor(e);
    // "seniority-44" becomes "44", so leading zeros typed in the record are not shown. An employee
    // with a shared seniority has a "record-" anchor and takes the other form.
    if (a.starts_with(kSeniorityAnchor)) return a.substr(kSeniorityAnchor.size());
    return "record " + std::to_string(e.record);
  }
  // `text` (code page 437) as a link to the employee's section.
  void person_link(const Employee& e, std::string_view text) {
    // The joined string is a temporary that the attribute only views. It lives until the end of
    // this call, so the attributes must not be put in a variable first.
    h_.open("a", {{"href", "#" + anchor(e)}});
    h_.cp437(text);
    h_.close();
  }
  // The text with each employee it names linked to their section and each
  // job it refers to linked to its table.
  void linked(const LinkedText& t) {
    for (const TextPiece& p : t.pieces()) {
      // Record 0 means that the piece names no employee. A record that by_record does not find is
      // treated the same way, so the piece can still become a job link or plain text.
      const Employee* e = p.record ? w_.by_record(p.record) : nullptr;
      if (e) {
        person_link(*e, p.text);
      } else if (p.job != 0) {
        h_.open("a", {{"href", "#job-" + std::to_string(p.job)}});
        h_.cp437(p.text);
        h_.close();
      } else {
        h_.cp437(p.text);
      }
    }
  }
  // For the page's own words and numbers, in UTF-8. Text of the data files needs a cell opened by
  // hand and written with cp437, or its accented letters would come out wrong.
  void cell(std::string_view utf8, HtmlWriter::Attributes a = {}) { h_.element("td", utf8, a); }
  void number_cell(long long n) { cell(std::to_string(n), {{"class", "number"}}); }
  // Attributes given by a caller replace the default and are not added to it, so a column heading
  // that also needs a class has to repeat its scope.
  void header_cell(std::string_view utf8, HtmlWriter::Attributes a = {{"scope", "col"}}) {
    h_.element("th", utf8, a);
  }

  const LoadedWorkplace& w_;
  const RunOutcome& run_;
  const DataTables& d_;
  std::vector<std::string> anchors_;
  HtmlWriter h_;
};

// Leaves the html and body elements open for the parts that follow; end closes them.
void Page::head(const DateTime& when, const std::string& name) {
  h_.raw("<!DOCTYPE html>\n");
  h_.open("html", {{"lang", "en"}});
  h_.line_end();
  h_.open("head");
  h_.line_end();
  // The encoding is declared before the title because browsers look for it only near the start of
  // the page, and the title may hold letters outside ASCII.
  h_.empty("meta", {{"charset", "utf-8"}});
  h_.line_end();
  h_.empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  h_.line_end();
  h_.empty("meta", {{"name", "generator"}, {"content", "crewrun"}});
  h_.line_end();
  h_.element("title", "Scheduling run: " + name + ", " + date_text(when) + " " + time_text(when));
  h_.line_end();
  h_.open("style");
  // Raw, because browsers do not decode character references inside a style element: an escaped
  // quote or angle bracket would break the rules.
  h_.raw(kPageStyle);
  h_.close();
  h_.line_end();
  h_.close();  // head
  h_.line_end();
  h_.open("body");
  h_.line_end();
}

// Writes the page's header with its table of contents, then opens the main element, which stays
// open until end.
void Page::heading(const DateTime& when, const std::string& name) {
  h_.open("header");
  h_.line_end();
  // The name comes from the folder's path, which is UTF-8, so it goes through element and not
  // cp437.
  h_.element("h1", "Scheduling run: " + name);
  h_.line_end();
  h_.open("p");
  h_.text("Made on ");
  h_.element("time", date_text(when) + " at " + time_text(when), {{"datetime", iso_time(when)}});
  h_.text(" in the workplace ");
  h_.element("strong", name);
  h_.text(", from the data files as they were then; crewrun never writes them.");
  h_.text(" Priority to the PERMANENT job: ");
  h_.element("strong", yes_no(run_.answers.permfirst));
  h_.text(". Priority to SHIFT PREFERENCE: ");
  h_.element("strong", yes_no(run_.answers.shiftfirst));
  h_.text(".");
  h_.close();
  h_.line_end();

  h_.open("nav", {{"aria-label", "Contents"}});
  h_.open("ul");
  // Each id must equal the id its section is opened with in the methods below, or the link leads
  // nowhere. The section of changes has no entry here, as it is written only when a comparison is
  // given.
  for (const auto& [id, words] :
       std::array<std::pair<const char*, const char*>, 6>{{{"totals", "Totals"},
                                                           {"placements", "Placements"},
                                                           {"without-work", "Without work"},
                                                           {"vacancies", "Vacancies"},
                                                           {"employees", "Every employee's part"},
                                                           {"files", "Data files"}}}) {
    h_.open("li");
    h_.element("a", words, {{"href", std::string("#") + id}});
    h_.close();
  }
  h_.close();
  h_.close();
  h_.line_end();
  h_.close();  // header
  h_.line_end();
  h_.open("main");
  h_.line_end();
}

void Page::totals() {
  const ScheduleResult& r = run_.result;
  h_.open("section", {{"id", "totals"}});
  h_.element("h2", "Totals");
  h_.line_end();
  h_.open("div", {{"class", "totals"}});
  h_.open("table", {{"class", "counts"}});
  h_.element("caption", "Positions by shift");
  h_.open("thead");
  h_.open("tr");
  header_cell("Shift");
  for (const char* c : {"Asked for", "Filled", "Vacant"}) {
    header_cell(c, {{"scope", "col"}, {"class", "number"}});
  }
  h_.close();
  h_.close();
  h_.line_end();
  h_.open("tbody");
  // Indexed by shift number, with element 0 for positions on shift None.
  const std::array<ShiftCount, 5> counts = counts_by_shift(r);
  ShiftCount all;
  // Shift 0 is taken last so that None stands below the real shifts. The totals are added up in
  // the same pass, for the footer row.
  for (int s : {1, 2, 3, 4, 0}) {
    const ShiftCount& c = counts[static_cast<std::size_t>(s)];
    all.asked += c.asked;
    all.filled += c.filled;
    all.vacant += c.vacant;
    // The row for None appears only when positions were asked for on it; the other shifts keep
    // their rows even when all their counts are 0.
    if (s == 0 && c.asked == 0) continue;
    h_.open("tr");
    h_.element("th", s == 0 ? "None (never filled by a run)" : shift_words(s), {{"scope", "row"}});
    number_cell(c.asked);
    number_cell(c.filled);
    number_cell(c.vacant);
    h_.close();
    h_.line_end();
  }
  h_.close();
  h_.open("tfoot");
  h_.open("tr");
  h_.element("th", "All shifts", {{"scope", "row"}});
  number_cell(all.asked);
  number_cell(all.filled);
  number_cell(all.vacant);
  h_.close();
  h_.close();
  h_.close();  // table
  h_.line_end();

  h_.open("table", {{"class", "costs"}});
  h_.element("caption", "Hourly cost at the base wages");
  h_.open("tbody");
  h_.open("tr");
  h_.element("th", "The positions filled", {{"scope", "row"}});
  cell(money(filled_cost(d_, r)), {{"class", "number"}});
  h_.close();
  h_.open("tr");
  h_.element("th", "The work force asked for", {{"scope", "row"}});
  cell(money(asked_cost(d_, r)), {{"class", "number"}});
  h_.close();
  h_.close();
  h_.close();
  h_.close();  // div
  h_.line_end();

  h_.open("p");
  h_.cp437(employees_line(w_, run_) + ". ");
  h_.cp437(run_end_line(w_, run_));
  h_.close();
  h_.line_end();
  // The note gets a paragraph only when there is something to say, so no empty one is left on the
  // page.
  if (const std::string note = listing_counts_note(d_, r); !note.empty()) {
    h_.open("p", {{"class", "note"}});
    h_.cp437(note);
    h_.close();
    h_.line_end();
  }
  h_.close();  // section
  h_.line_end();
}

// Writes one table a job, with one body a shift. The table's id, such as "job-7", is what the job
// links made by linked() point to.
void Page::placements() {
  h_.open("section", {{"id", "placements"}});
  h_.element("h2", "Placements");
  h_.line_end();
  h_.element("p",
             "In the order of CREWSET's result listing: the jobs by base wage, highest first; in "
             "each job Days, Swing, Grave and Relief, with the employees placed and the "
             "positions left vacant (\u00d7 3: three of them).");
  h_.line_end();
  const std::vector<ListedJob> jobs = listing_order(d_, run_.result);
  if (jobs.empty()) {
    h_.element("p",
               "The work force has no position of a job of the job list on Days, Swing, "
               "Grave or Relief.");
    h_.line_end();
  }
  for (const ListedJob& job : jobs) {
    int filled = 0;
    // Record 0 marks a vacant position, so this counts the others. With records 12, 0 and 31 the
    // title reads "3 positions, 2 filled".
    for (const ListedPosition& p : job.positions) filled += p.record != 0 ? 1 : 0;
    const std::size_t n = job.positions.size();
    h_.open("table", {{"class", "job sortable"}, {"id", "job-" + std::to_string(job.job)}});
    // The columns as wide in every job's table (the title row above them
    // spans all three, so the widths are the columns' own).
    h_.raw(
        "<colgroup><col class=\"seniority\"><col class=\"number\"><col class=\"name\">"
        "</colgroup>\n");
    h_.open("thead");
    h_.open("tr");
    h_.open("th", {{"colspan", "3"}, {"scope", "colgroup"}, {"class", "title"}});
    h_.cp437(job_words(d_, job.job) + ": " + std::to_string(n) +
             (n == 1 ? " position, " : " positions, ") + std::to_string(filled) + " filled");
    h_.close();
    h_.close();
    h_.line_end();
    h_.open("tr");
    header_cell("Seniority", {{"scope", "col"}, {"class", "number"}});
    header_cell("Employee number");
    header_cell("Name");
    h_.close();
    h_.close();  // thead
    h_.line_end();
    // A body for each shift, headed by its name, as the listing shows every
    // shift of a job, those without positions too.
    std::size_t at = 0;
    // Starts at 1, so positions on shift None would not be shown here. The cursor `at` is not
    // reset between shifts: each body goes on where the last one stopped. This needs the positions
    // in ascending order of shift. With shifts 1, 1, 3 the first body takes two, the second has
    // only its heading and the third takes the last.
    for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) {
      h_.open("tbody", {{"data-shift", std::to_string(s)}});
      h_.open("tr", {{"class", "shift"}});
      h_.element("th", shift_words(s), {{"colspan", "3"}, {"scope", "rowgroup"}});
      h_.close();
      h_.line_end();
      while (at < n && job.positions[at].shift == s) {
        const ListedPosition& p = job.positions[at];
        const Employee* e = p.record ? w_.by_record(p.record) : nullptr;
        if (e == nullptr) {
          // The vacancies that the listing shows one under the other, as one
          // row that counts them.
          std::size_t vacant = 0;
          // Stops at the end of the shift as well as at the next filled position, so vacancies of
          // two shifts are not counted in one row.
          for (; at < n && job.positions[at].shift == s && job.positions[at].record == 0; ++at) {
            ++vacant;
          }
          // Raw is possible because only a number is put into the markup, no text of the data
          // files. A single vacancy is shown without a count.
          h_.raw("<tr class=\"vacant\"><td colspan=\"3\">-VACANT-" +
                 (vacant == 1 ? std::string() : " \u00d7 " + std::to_string(vacant)) +
                 "</td></tr>\n");
          continue;
        }
        ++at;
        h_.open("tr", {{"data-record", std::to_string(e->record)}});
        h_.open("td");
        h_.cp437(seniority_of(*e));
        h_.close();
        h_.open("td");
        h_.cp437(trimmed(e->fields.emplnumber));
        h_.close();
        h_.open("td");
        person_link(*e, name_of(*e));
        h_.close();
        h_.close();  // tr
        h_.line_end();
      }
      h_.close();  // tbody
      h_.line_end();
    }
    h_.close();  // table
    h_.line_end();
  }
  h_.close();  // section
  h_.line_end();
}

// Lists the employees whose job after the run is 0, each with a reason. Those that
// passed_over_by_lists picks out are only counted, in a note below the table.
void Page::without_work() {
  h_.open("section", {{"id", "without-work"}});
  h_.element("h2", "Employees without work");
  h_.line_end();
  // The records CREWSET's list passes over are left out of this one too.
  std::vector<const Employee*> without;
  std::size_t unlisted = 0;
  for (const Employee& e : w_.employees()) {
    if (job_of(run_, e) != 0) continue;
    if (passed_over_by_lists(e)) {
      ++unlisted;
    } else {
      without.push_back(&e);
    }
  }
  if (without.empty()) {
    // With records left out, "Every employee" would not be true, so the sentence is narrowed to
    // the employees of the lists.
    h_.element("p", unlisted == 0 ? "Every employee has a position."
                                  : "Every employee of CREWSET's lists has a position.");
  } else {
    h_.open("table", {{"class", "without sortable"}});
    h_.line_end();
    h_.open("thead");
    h_.open("tr");
    header_cell("Seniority", {{"scope", "col"}, {"class", "number"}});
    header_cell("Name");
    header_cell("Why");
    h_.close();
    h_.close();
    h_.line_end();
    h_.open("tbody");
    h_.line_end();
    for (const Employee* e : without) {
      h_.open("tr", {{"data-record", std::to_string(e->record)}});
      h_.open("td");
      h_.cp437(seniority_of(*e));
      h_.close();
      h_.open("td");
      person_link(*e, name_of(*e));
      h_.close();
      h_.open("td");
      h_.cp437(without_work_words(d_, run_, *e));
      h_.close();
      h_.close();
      h_.line_end();
    }
    h_.close();
    h_.close();
  }
  h_.line_end();
  if (unlisted > 0) {
    h_.element("p",
               "Left out, as CREWSET's list leaves them out: " + std::to_string(unlisted) +
                   (unlisted == 1 ? " record whose name begins" : " records whose names begin") +
                   " with zzzzz.",
               {{"class", "note"}});
    h_.line_end();
  }
  h_.close();
  h_.line_end();
}

// Writes a subsection for each job with vacancies: what is vacant, how many asked for it, and
// those employees grouped by what became of them. The vectors by_job, asked and all_bidders run in
// parallel, one element a job, so they must keep the same order and length.
void Page::vacancies_part() {
  h_.open("section", {{"id", "vacancies"}});
  h_.element("h2", "Vacancies");
  h_.line_end();
  // A job's vacancies on several shifts stand together: the same employees
  // asked for them.
  std::vector<std::vector<Vacancy>> by_job;
  for (const Vacancy& v : vacancies(d_, run_.result)) {
    // Searches the groups made so far, so jobs keep the order in which vacancies() first gives
    // them, even if a job's vacancies are not next to each other. A group is created with its
    // first vacancy, so front() always has an element.
    auto same = std::find_if(by_job.begin(), by_job.end(), [&v](const std::vector<Vacancy>& g) {
      return g.front().job == v.job;
    });
    if (same == by_job.end()) {
      by_job.push_back({v});
    } else {
      same->push_back(v);
    }
  }
  if (by_job.empty()) {
    h_.element("p", "Every position is filled.");
    h_.line_end();
  } else {
    h_.element("p",
               "Each job left vacant, with the employees who asked for it by what became of "
               "them, each referred to by seniority (their own section tells the rest).");
    h_.line_end();
    // Must come before the jobs: the groups marked kNamedAbove say "named above" and mean this
    // list.
    never_looked_at();
  }
  std::vector<JobShifts> asked;
  for (const std::vector<Vacancy>& group : by_job) {
    JobShifts js{group.front().job, {}};
    for (const Vacancy& v : group) js.shifts.push_back(v.shift);
    asked.push_back(std::move(js));
  }
  // The bidders of all the jobs are asked for in one call. The result is read by index, so element
  // g has to belong to asked[g].
  const std::vector<std::vector<Bidder>> all_bidders = bidders_of_jobs(w_, run_, asked);
  for (std::size_t g = 0; g < by_job.size(); ++g) {
    const std::vector<Vacancy>& group = by_job[g];
    const int job = group.front().job;
    std::string shifts;
    // The shift numbers separated by spaces, such as "1 3".
    for (const Vacancy& v : group) shifts += (shifts.empty() ? "" : " ") + std::to_string(v.shift);
    h_.open(
        "section",
        {{"class", "vacancy"}, {"id", "vacancy-" + std::to_string(job)}, {"data-shifts", shifts}});
    h_.open("h3");
    // A single vacancy uses the heading shared with vacancy_report. With several shifts the counts
    // are joined in one sentence, such as "2 of 5 on" one shift and "1 of 4 on" another.
    if (group.size() == 1) {
      h_.cp437(vacancy_heading(d_, group.front()));
    } else {
      std::vector<std::string> parts;
      for (const Vacancy& v : group) {
        parts.push_back(std::to_string(v.vacant) + " of " + std::to_string(v.positions) + " on " +
                        shift_words(v.shift));
      }
      h_.cp437(job_words(d_, job) + ", positions left vacant: " + listed(parts) + ".");
    }
    h_.close();
    h_.line_end();
    const std::vector<int>& on = asked[g].shifts;
    const std::vector<Bidder>& bs = all_bidders[g];
    h_.open("p");
    // Shift 0 is None. The sentence explains why such a position is vacant whoever asked for it.
    if (std::find(on.begin(), on.end(), 0) != on.end()) {
      h_.text("Runs never fill positions on shift None. ");
    }
    if (bs.empty()) {
      h_.cp437(nobody_asked(run_, group.front()));
    } else {
      h_.text(std::to_string(bs.size()) + (bs.size() == 1 ? " employee" : " employees") +
              " asked for it.");
    }
    h_.close();
    h_.line_end();
    if (!bs.empty()) {
      h_.open("ul");
      for (const AskerGroup& kind : kAskerGroups) {
        std::vector<const Employee*> in;
        // Bidders keep the order they came in, so "by seniority" in the line below holds only if
        // bidders_of_jobs returns them in that order.
        for (const Bidder& b : bs) {
          if (b.code == kind.code && b.tried == kind.tried) in.push_back(b.e);
        }
        if (in.empty()) continue;
        h_.open("li");
        // These groups give only a number; the employees are found in their own sections or in the
        // list above the vacancies.
        if (kind.shown != Shown::kNamed) {
          h_.text(
              std::string(kind.words) + ": " + std::to_string(in.size()) +
              (kind.shown == Shown::kCounted ? " (their sections say which)." : " (named above)."));
          h_.close();
          h_.line_end();
          continue;
        }
        h_.text(std::string(kind.words) + ", by seniority: ");
        for (std::size_t i = 0; i < in.size(); ++i) {
          if (i > 0) h_.text(", ");
          person_link(*in[i], reference(*in[i]));
        }
        h_.text(".");
        h_.close();
        h_.line_end();
      }
      h_.close();
      h_.line_end();
    }
    h_.close();  // section
    h_.line_end();
  }
  h_.close();
  h_.line_end();
}

// Names the employees the run passed over or did not reach, whether or not they asked for a vacant
// job. vacancies_part calls it only when there is a vacancy.
void Page::never_looked_at() {
  // The same employees would stand in every vacancy they asked for.
  std::vector<const Employee*> passed;
  std::vector<const Employee*> not_reached;
  for (const Employee& e : w_.employees()) {
    const Fate f = trace_of(run_, e).fate;
    if (f == Fate::kNotActive || f == Fate::kReservedJob) passed.push_back(&e);
    if (f == Fate::kNotReached) not_reached.push_back(&e);
  }
  // Returns before anything is written, so neither the introduction nor an empty list appears.
  if (passed.empty() && not_reached.empty()) return;
  h_.element("p", "Never looked for a position, and only counted below:");
  h_.open("ul");
  // The pairs hold the addresses of the two vectors, so the loop does not copy them.
  for (const auto& [group, words] :
       {std::pair{&passed, "Passed over: not active, or a reserved permanent job"},
        std::pair{&not_reached, "Not reached: the run had ended early"}}) {
    if (group->empty()) continue;
    h_.open("li");
    h_.text(std::string(words) + ", by seniority: ");
    for (std::size_t i = 0; i < group->size(); ++i) {
      if (i > 0) h_.text(", ");
      person_link(*(*group)[i], reference(*(*group)[i]));
    }
    h_.text(".");
    h_.close();
    h_.line_end();
  }
  h_.close();
  h_.line_end();
}

// Writes the legend of the findings, the jobs by number and then a section for each employee,
// whose id is the anchor that the links in the other parts use.
void Page::employees() {
  h_.open("section", {{"id", "employees"}});
  h_.element("h2", "Every employee's part of the run");
  h_.line_end();
  h_.element("p",
             "In seniority order: what the record asks for, each job and shift tried in the order "
             "the rules tried them, by job number, and the outcome; tries of the same finding "
             "stand together. The words of the findings:");
  h_.line_end();
  h_.open("dl", {{"class", "legend"}});
  for (const LegendEntry& l : page_explanation_legend()) {
    h_.element("dt", l.words);
    h_.element("dd", l.meaning);
  }
  h_.close();
  h_.line_end();
  // The job choices of the records are job numbers: the jobs are named here
  // once, not in each of hundreds of records.
  if (d_.jobtable.jobcount > 0) {
    h_.element("p", "The jobs by number:");
    h_.open("ul", {{"class", "jobs"}});
    // Jobs are numbered from 1 and jobcount is itself a valid number, hence the inclusive end.
    for (int j = 1; j <= d_.jobtable.jobcount; ++j) {
      h_.open("li");
      h_.cp437(job_words(d_, j));
      h_.close();
    }
    h_.close();
    h_.line_end();
  }
  for (const Employee& e : w_.employees()) {
    h_.open("section", {{"class", "employee"}, {"id", anchor(e)}});
    h_.open("h3");
    h_.cp437(person(e));
    h_.close();
    h_.line_end();
    bool in_list = false;
    // Paragraphs with first above 0 are list items, the others plain paragraphs. A list is opened
    // at the first item of a stretch and closed before the next plain paragraph: values 0, 1, 4, 0
    // give a paragraph, a list of two items and a paragraph.
    for (const ExplainedParagraph& p : page_explanation(w_, run_, e)) {
      // Skipped before in_list is touched, so an empty paragraph does not split a list in two.
      if (p.text.empty()) continue;
      const bool item = p.first > 0;
      if (item && !in_list) h_.open("ul");
      if (!item && in_list) h_.close();
      in_list = item;
      h_.open(item ? "li" : "p");
      linked(p.text);
      h_.close();
    }
    // A list that runs to the last paragraph is still open here. Without this, the next close
    // would end the list and leave the section open around all that follows.
    if (in_list) h_.close();
    h_.close();  // section
    h_.line_end();
  }
  h_.close();
  h_.line_end();
}

// Writes a table of the files read, with size and digest. A null record means that no history
// entry is shown below it.
void Page::files(const RunRecord* record) {
  h_.open("section", {{"id", "files"}});
  h_.element("h2", "Data files");
  h_.line_end();
  h_.open("table", {{"class", "files"}});
  h_.element("caption", "Read in the order CREWSET reads them");
  h_.open("thead");
  h_.open("tr");
  header_cell("File");
  header_cell("Bytes", {{"scope", "col"}, {"class", "number"}});
  header_cell("SHA-256");
  h_.close();
  h_.close();
  h_.line_end();
  h_.open("tbody");
  for (const reading::FileRead& f : w_.files_read()) {
    h_.open("tr");
    h_.open("th", {{"scope", "row"}});
    h_.cp437(f.on_disk_name());
    h_.close();
    // Tells a missing file from an empty one: an empty file shows 0 bytes and the digest of no
    // data, a missing one has a blank size and says so in words.
    if (f.bytes) {
      number_cell(static_cast<long long>(f.bytes->size()));
      cell(sha256_hex(*f.bytes), {{"class", "sha"}});
    } else {
      cell("", {{"class", "number"}});
      cell("missing: read as an empty file");
    }
    h_.close();
    h_.line_end();
  }
  h_.close();
  h_.close();  // table
  h_.line_end();
  h_.element("p",
             "The SHA-256 digests tell whether the files are still the ones this page was made "
             "from (sha256sum).");
  h_.line_end();
  if (record) {
    const RecordWords words = record_words(*record);
    h_.open("p", {{"class", "record"}});
    // The space is added only when a hash follows, so the sentence does not end in a stray one.
    h_.text(words.sentence + (words.hash.empty() ? "" : " "));
    if (!words.hash.empty()) {
      h_.element("code", words.hash, {{"class", "sha"}});
      h_.text(" (crewdata verify --head tells whether the history still holds it).");
    }
    h_.close();
    h_.line_end();
  }
  h_.close();  // section
  h_.line_end();
}

// Closes, innermost first, what heading and head left open: main, then body and html after the
// footer and the script.
void Page::end() {
  h_.close();  // main
  h_.line_end();
  h_.open("footer");
  h_.element("p",
             "Made by crewrun, which makes CREWSET's scheduling run on the data files as "
             "CREWSET reads them and never writes them.");
  h_.close();
  h_.line_end();
  // The script stands after the content, so the elements of the page already exist when it runs.
  h_.open("script");
  // Raw for the same reason as the style sheet: escaped quotes or comparison signs would reach the
  // script engine as they are and break the code.
  h_.raw(kPageScript);
  h_.close();
  h_.line_end();
  h_.close();  // body
  h_.line_end();
  h_.close();  // html
  h_.line_end();
}

}  // namespace

std::string workplace_name(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::size_t slash = folder.rfind('/');
  // Covers a name without any slash, and the root folder: "/" keeps its one slash in the loop
  // above, nothing follows it, and it is returned whole instead of as an empty name.
  if (slash == std::string::npos || slash + 1 == folder.size()) return folder;
  return folder.substr(slash + 1);
}

// Works in two passes, since whether a seniority is shared is known only after all employees are
// counted. With "044", "44" and "7", key "44" is used twice, so the first two get "record-" ids
// and the third gets "seniority-7".
std::vector<std::string> employee_anchors(const LoadedWorkplace& w) {
  std::map<std::string, int> uses;
  for (const Employee& e : w.employees()) {
    const std::string key = seniority_key(e);
    if (!key.empty()) ++uses[key];
  }
  std::vector<std::string> out;
  for (const Employee& e : w.employees()) {
    const std::string key = seniority_key(e);
    // An empty key, from a seniority that is not a plain number, was not counted and goes straight
    // to the record number. The ids stay distinct as long as no two employees have the same record
    // number.
    out.push_back(!key.empty() && uses[key] == 1 ? std::string(kSeniorityAnchor) + key
                                                 : "record-" + std::to_string(e.record));
  }
  return out;
}

// The calls below set the order of the page, and head, heading and end must keep their places
// around the rest. The record and the changes are optional; a null pointer leaves that content
// out.
std::string html_page(const LoadedWorkplace& w, const RunOutcome& run, const DateTime& when,
                      const std::string& folder, const RunRecord* record,
                      const RunChanges* changes) {
  const std::string name = workplace_name(folder);
  Page page(w, run);
  page.head(when, name);
  page.heading(when, name);
  page.totals();
  if (changes) page.changes_part(*changes);
  page.placements();
  page.without_work();
  page.vacancies_part();
  page.employees();
  page.files(record);
  page.end();
  // Moves the text out of the writer, so nothing may be written to the page afterwards.
  return page.take();
}

}  // namespace crew::explain
