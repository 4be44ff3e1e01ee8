#include "explain/html_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "explain/explanation.h"
#include "explain/html_writer.h"
#include "explain/listing_order.h"
#include "explain/page_assets.h"
#include "explain/placements.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "explain/vacancy_report.h"
#include "history/sha256.h"
#include "shell/routines.h"

namespace crew::explain {

namespace {

std::string iso_time(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::string money(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "$%.2f", v);
  return buf;
}

// The name of the folder, the last part of its path.
std::string folder_name(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::size_t slash = folder.rfind('/');
  if (slash == std::string::npos || slash + 1 == folder.size()) return folder;
  return folder.substr(slash + 1);
}

// The digits of a seniority without its leading zeros, or "" when it is not
// a plain number.
std::string seniority_key(const Employee& e) {
  const std::string s = seniority_of(e);
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return {};
  const std::size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? "0" : s.substr(first);
}

// Writes the page, part by part, into one HtmlWriter.
class Page {
 public:
  Page(const LoadedWorkplace& w, const RunOutcome& run)
      : w_(w), run_(run), d_(w.data()), anchors_(employee_anchors(w)) {
    // About what an employee's explanation and a position's row take.
    h_.reserve(32768 + 2048 * w.employees().size() +
               96 * static_cast<std::size_t>(std::max<int>(run.result.counted.totalopen, 0)));
  }

  void head(const DateTime& when, const std::string& folder);
  void heading(const DateTime& when, const std::string& folder, const RunRecord* record);
  void totals();
  void placements();
  void without_work();
  void vacancies_part();
  void employees();
  void end();

  std::string take() { return h_.take(); }

 private:
  std::string href(const Employee& e) const {
    return "#" + anchors_[static_cast<std::size_t>(e.position - 1)];
  }
  // `text` (code page 437) as a link to the employee's section.
  void person_link(const Employee& e, std::string_view text) {
    const std::string target = href(e);
    h_.open("a", {{"href", target}});
    h_.cp437(text);
    h_.close();
  }
  // The text with each employee it names linked to their section.
  void linked(const LinkedText& t) {
    for (const TextPiece& p : t.pieces()) {
      const Employee* e = p.record ? w_.by_record(p.record) : nullptr;
      if (e) {
        person_link(*e, p.text);
      } else {
        h_.cp437(p.text);
      }
    }
  }
  void cell(std::string_view utf8, HtmlWriter::Attributes a = {}) { h_.element("td", utf8, a); }
  void number_cell(long long n) { cell(std::to_string(n), {{"class", "number"}}); }
  void header_cell(std::string_view utf8, HtmlWriter::Attributes a = {{"scope", "col"}}) {
    h_.element("th", utf8, a);
  }

  const LoadedWorkplace& w_;
  const RunOutcome& run_;
  const DataTables& d_;
  std::vector<std::string> anchors_;
  HtmlWriter h_;
};

void Page::head(const DateTime& when, const std::string& folder) {
  h_.raw("<!DOCTYPE html>\n");
  h_.open("html", {{"lang", "en"}});
  h_.line_end();
  h_.open("head");
  h_.line_end();
  h_.empty("meta", {{"charset", "utf-8"}});
  h_.line_end();
  h_.empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  h_.line_end();
  h_.empty("meta", {{"name", "generator"}, {"content", "crewrun"}});
  h_.line_end();
  h_.element("title", "Scheduling run: " + folder_name(folder) + ", " + date_text(when) + " " +
                          time_text(when));
  h_.line_end();
  h_.open("style");
  h_.raw(kPageStyle);
  h_.close();
  h_.line_end();
  h_.close();  // head
  h_.line_end();
  h_.open("body");
  h_.line_end();
}

void Page::heading(const DateTime& when, const std::string& folder, const RunRecord* record) {
  h_.open("header");
  h_.line_end();
  h_.element("h1", "Scheduling run: " + folder_name(folder));
  h_.line_end();
  h_.open("p");
  h_.text("Made on ");
  h_.element("time", date_text(when) + " at " + time_text(when), {{"datetime", iso_time(when)}});
  h_.text(" in the workplace folder ");
  h_.element("code", folder);
  h_.text(", from the data files as they were then; crewrun never writes them.");
  h_.close();
  h_.line_end();
  h_.open("p", {{"class", "answers"}});
  h_.text("Priority to the PERMANENT job: ");
  h_.element("strong", yes_no(run_.answers.permfirst));
  h_.text(". Priority to SHIFT PREFERENCE: ");
  h_.element("strong", yes_no(run_.answers.shiftfirst));
  h_.text(".");
  h_.close();
  h_.line_end();

  h_.open("table", {{"class", "files"}});
  h_.element("caption", "Data files read, in the order CREWSET reads them");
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
  if (record) {
    const RecordWords words = record_words(*record);
    h_.open("p", {{"class", "record"}});
    h_.text(words.sentence + (words.hash.empty() ? "" : " "));
    if (!words.hash.empty()) {
      h_.element("code", words.hash, {{"class", "sha"}});
      h_.text(" (crewdata verify --head tells whether the history still holds it).");
    }
    h_.close();
    h_.line_end();
  }

  h_.open("nav", {{"aria-label", "Contents"}});
  h_.open("ul");
  for (const auto& [id, words] : std::array<std::pair<const char*, const char*>, 5>{
           {{"totals", "Totals"},
            {"placements", "Placements"},
            {"without-work", "Employees without work"},
            {"vacancies", "Vacancies"},
            {"employees", "Every employee's part of the run"}}}) {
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
  const std::array<ShiftCount, 5> counts = counts_by_shift(r);
  ShiftCount all;
  for (int s : {1, 2, 3, 4, 0}) {
    const ShiftCount& c = counts[static_cast<std::size_t>(s)];
    all.asked += c.asked;
    all.filled += c.filled;
    all.vacant += c.vacant;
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
  h_.element("caption", "Hourly cost at the base wages of the job list");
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
  h_.line_end();

  h_.open("p");
  h_.cp437(employees_line(w_, run_) + ". ");
  h_.cp437(run_end_line(w_, run_));
  h_.close();
  h_.line_end();
  if (const std::string note = listing_counts_note(d_, r); !note.empty()) {
    h_.open("p", {{"class", "note"}});
    h_.cp437(note);
    h_.close();
    h_.line_end();
  }
  h_.close();  // section
  h_.line_end();
}

void Page::placements() {
  h_.open("section", {{"id", "placements"}});
  h_.element("h2", "Placements");
  h_.line_end();
  h_.element("p",
             "In the order of CREWSET's result listing: the jobs by base wage, highest first; in "
             "each job Days, Swing, Grave and Relief, with the employees placed and the "
             "positions left vacant.");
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
    for (const ListedPosition& p : job.positions) filled += p.record != 0 ? 1 : 0;
    const std::size_t n = job.positions.size();
    h_.open("table", {{"class", "job sortable"}, {"id", "job-" + std::to_string(job.job)}});
    h_.open("colgroup");
    for (const char* c : {"seniority", "number", "name"}) h_.empty("col", {{"class", c}});
    h_.close();
    h_.line_end();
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
    for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) {
      h_.open("tbody", {{"data-shift", std::to_string(s)}});
      h_.open("tr", {{"class", "shift"}});
      h_.element("th", shift_words(s), {{"colspan", "3"}, {"scope", "rowgroup"}});
      h_.close();
      h_.line_end();
      for (; at < n && job.positions[at].shift == s; ++at) {
        const ListedPosition& p = job.positions[at];
        const Employee* e = p.record ? w_.by_record(p.record) : nullptr;
        if (e == nullptr) {
          // Thousands of these in a large work force: written whole.
          h_.raw("<tr class=\"vacant\"><td colspan=\"3\">-VACANT-</td></tr>\n");
          continue;
        }
        h_.open("tr", {{"data-record", std::to_string(e->record)}});
        h_.open("td", {{"class", "number"}});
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

void Page::without_work() {
  h_.open("section", {{"id", "without-work"}});
  h_.element("h2", "Employees without work");
  h_.line_end();
  std::vector<const Employee*> without;
  for (const Employee& e : w_.employees()) {
    if (job_of(run_, e) == 0) without.push_back(&e);
  }
  if (without.empty()) {
    h_.element("p", "Every employee has a position.");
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
      h_.open("td", {{"class", "number"}});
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
  h_.close();
  h_.line_end();
}

void Page::vacancies_part() {
  h_.open("section", {{"id", "vacancies"}});
  h_.element("h2", "Vacancies");
  h_.line_end();
  // A job's vacancies on several shifts stand together: the same employees
  // asked for them.
  std::vector<std::vector<Vacancy>> by_job;
  for (const Vacancy& v : vacancies(d_, run_.result)) {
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
  }
  std::vector<JobShifts> asked;
  for (const std::vector<Vacancy>& group : by_job) {
    JobShifts js{group.front().job, {}};
    for (const Vacancy& v : group) js.shifts.push_back(v.shift);
    asked.push_back(std::move(js));
  }
  const std::vector<std::vector<Bidder>> all_bidders = bidders_of_jobs(w_, run_, asked);
  for (std::size_t g = 0; g < by_job.size(); ++g) {
    const std::vector<Vacancy>& group = by_job[g];
    const int job = group.front().job;
    h_.open("section", {{"class", "vacancy"}, {"id", "vacancy-" + std::to_string(job)}});
    h_.open("h3");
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
    const std::vector<int>& shifts = asked[g].shifts;
    if (std::find(shifts.begin(), shifts.end(), 0) != shifts.end()) {
      h_.element("p", "Runs never fill positions on shift None.");
      h_.line_end();
    }
    const std::vector<Bidder>& bs = all_bidders[g];
    if (bs.empty()) {
      h_.open("p");
      h_.cp437(nobody_asked(run_, group.front()));
      h_.close();
      h_.line_end();
    } else {
      h_.element("p", std::to_string(bs.size()) + (bs.size() == 1 ? " employee" : " employees") +
                          " asked for it.");
      h_.line_end();
    }
    // Those placed before their tries came to the job are many in a large
    // work force: their names alone, each linked to what became of them.
    std::vector<const Bidder*> first;
    std::vector<const Bidder*> others;
    for (const Bidder& b : bs) (b.code == "placed first" ? first : others).push_back(&b);
    if (!others.empty()) {
      h_.open("ul");
      for (const Bidder* b : others) {
        h_.open("li");
        person_link(*b->e, person(*b->e));
        h_.cp437(": " + bidder_words(d_, run_, *b) + ".");
        h_.close();
        h_.line_end();
      }
      h_.close();
      h_.line_end();
    }
    if (!first.empty()) {
      h_.open("p");
      h_.text("Got another position before their tries came to it: ");
      for (std::size_t i = 0; i < first.size(); ++i) {
        if (i > 0) h_.text(", ");
        person_link(*first[i]->e, name_of(*first[i]->e));
      }
      h_.text(".");
      h_.close();
      h_.line_end();
    }
    h_.close();  // section
    h_.line_end();
  }
  h_.close();
  h_.line_end();
}

void Page::employees() {
  h_.open("section", {{"id", "employees"}});
  h_.element("h2", "Every employee's part of the run");
  h_.line_end();
  h_.element("p",
             "In seniority order: what the record asks for, each job and shift tried in the order "
             "the rules tried them, with the more senior employees who held each position, and "
             "the outcome.");
  h_.line_end();
  for (const Employee& e : w_.employees()) {
    h_.open("section",
            {{"class", "employee"}, {"id", anchors_[static_cast<std::size_t>(e.position - 1)]}});
    h_.open("h3");
    h_.cp437(person(e));
    h_.close();
    h_.line_end();
    bool in_list = false;
    for (const ExplainedParagraph& p : explanation_paragraphs(w_, run_, e)) {
      if (p.text.empty()) continue;
      // The tries stand under their procedure, indented in the plain text.
      const bool item = p.first > 0;
      if (item && !in_list) h_.open("ul");
      if (!item && in_list) {
        h_.close();
        h_.line_end();
      }
      in_list = item;
      h_.open(item ? "li" : "p");
      linked(p.text);
      h_.close();
      h_.line_end();
    }
    if (in_list) h_.close();
    h_.close();  // section
    h_.line_end();
  }
  h_.close();
  h_.line_end();
}

void Page::end() {
  h_.close();  // main
  h_.line_end();
  h_.open("footer");
  h_.element("p",
             "Made by crewrun, which makes CREWSET's scheduling run on the data files as "
             "CREWSET reads them and never writes them. The SHA-256 digests tell whether the "
             "files are still the ones this page was made from (sha256sum).");
  h_.close();
  h_.line_end();
  h_.open("script");
  h_.raw(kPageScript);
  h_.close();
  h_.line_end();
  h_.close();  // body
  h_.line_end();
  h_.close();  // html
  h_.line_end();
}

}  // namespace

std::vector<std::string> employee_anchors(const LoadedWorkplace& w) {
  std::map<std::string, int> uses;
  for (const Employee& e : w.employees()) {
    const std::string key = seniority_key(e);
    if (!key.empty()) ++uses[key];
  }
  std::vector<std::string> out;
  for (const Employee& e : w.employees()) {
    const std::string key = seniority_key(e);
    out.push_back(!key.empty() && uses[key] == 1 ? "seniority-" + key
                                                 : "record-" + std::to_string(e.record));
  }
  return out;
}

std::string html_page(const LoadedWorkplace& w, const RunOutcome& run, const DateTime& when,
                      const std::string& folder, const RunRecord* record) {
  Page page(w, run);
  page.head(when, folder);
  page.heading(when, folder, record);
  page.totals();
  page.placements();
  page.without_work();
  page.vacancies_part();
  page.employees();
  page.end();
  return page.take();
}

}  // namespace crew::explain
