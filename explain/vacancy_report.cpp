/*
 * Reports the vacancies of a traced run as text, CSV or JSON, each with the employees who asked
 * for its job. The three writers take their vacancies from the run's result and get the bidders of
 * each through the same path, which ends in bidders_of_jobs. That function matches employees to
 * jobs by their job choices and, when the run gives it priority, their permanent job; the
 * employee's trace then decides what became of each bid. Words and codes are derived separately
 * from the same fate, so a new fate needs a case in both bidder and bidder_words.
 */
#include "explain/vacancy_report.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "data/employee_file.h"
#include "explain/employee_json.h"
#include "explain/json_writer.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "platform/utf8_text.h"
#include "transfer/csv_io.h"

namespace crew::explain {

namespace {

// The steps are held in a local so that begin and end belong to the same sequence.
bool route_has(const Route& route, Procedure p) {
  const auto steps = route.procedures();
  return std::find(steps.begin(), steps.end(), p) != steps.end();
}

// True when the employee asked for job j in this run.
bool asks_for(const RunOutcome& run, const Employee& e, int j) {
  if (among_choices(e.fields, j)) return true;
  // Without priority to the permanent job, it counts only if it also stands among the choices,
  // which the line above has settled.
  if (!run.answers.permfirst || permanent_job(e.fields) != j) return false;
  const EmployeeTrace& et = trace_of(run, e);
  // For an employee whose tries were run, the route decides: the permanent job was asked for only
  // if procedure A or B was on it.
  if (et.fate == Fate::kPlaced || et.fate == Fate::kNotPlaced) {
    return route_has(et.route, Procedure::kA) || route_has(et.route, Procedure::kB);
  }
  return true;  // passed over or not reached: the permanent job is what they would have asked for
}

// Whether the employee's tries came to job j on one of `shifts` (or to job j
// as a whole).
bool tried(const RunOutcome& run, const EmployeeTrace& et, int j, const std::vector<int>& shifts) {
  for (const Try& t : every_try(run).tries(et)) {
    // A try that ended as "not a choice" names the job but does not count as having tried it.
    if (t.job != j || t.outcome == TryOutcome::kNotAChoice) continue;
    // Shift 0 marks a try at the job as a whole, which counts for whichever shifts are asked
    // about.
    if (t.shift == 0 || std::find(shifts.begin(), shifts.end(), t.shift) != shifts.end()) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Bidder> bidders(const LoadedWorkplace& w, const RunOutcome& run, const Vacancy& v) {
  return bidders(w, run, v.job, {v.shift});
}

namespace {

// What became of a bidder for the vacancies of `job` on `shifts`.
Bidder bidder(const RunOutcome& run, const Employee& e, int job, const std::vector<int>& shifts) {
  // The tries are searched only for employees who were placed or not placed; for the other fates
  // tried stays false.
  const EmployeeTrace& et = trace_of(run, e);
  Bidder b;
  // The bidder points to the employee and does not copy it, so the workplace's employees must
  // outlive the list.
  b.e = &e;
  switch (et.fate) {
    case Fate::kPlaced:
      b.tried = tried(run, et, job, shifts);
      // "Placed first" means placed with no counted try at this job on these shifts. For a vacancy
      // on shift 2, someone placed after trying the job on shift 1 alone is "placed first".
      b.code = b.tried ? "placed after trying it" : "placed first";
      break;
    case Fate::kNotPlaced:
      b.tried = tried(run, et, job, shifts);
      b.code = "not placed";
      break;
    case Fate::kNotReached:
      b.code = "not reached";
      break;
    case Fate::kNotActive:
    case Fate::kReservedJob:
      b.code = "passed over";
      break;
  }
  return b;
}

}  // namespace

std::vector<Bidder> bidders(const LoadedWorkplace& w, const RunOutcome& run, int job,
                            const std::vector<int>& shifts) {
  // One job in gives exactly one list out, so front() always has an element.
  return bidders_of_jobs(w, run, {{job, shifts}}).front();
}

// Looks up each employee's wishes in a map of the wanted jobs instead of scanning the employees
// once per job. The lists line up with jobs by index, an empty one meaning that nobody asked, and
// bidders keep the order of w.employees().
std::vector<std::vector<Bidder>> bidders_of_jobs(const LoadedWorkplace& w, const RunOutcome& run,
                                                 const std::vector<JobShifts>& jobs) {
  std::vector<std::vector<Bidder>> out(jobs.size());
  // The place of each job in `jobs`.
  std::map<int, std::size_t> place;
  // Name each job once: emplace keeps the first place of a number, so a second entry for the same
  // job would get an empty list.
  for (std::size_t i = 0; i < jobs.size(); ++i) place.emplace(jobs[i].job, i);
  std::vector<std::size_t> asked;
  for (const Employee& e : w.employees()) {
    asked.clear();
    auto ask = [&](int j) {
      const auto it = place.find(j);
      if (it != place.end()) asked.push_back(it->second);
    };
    for (char ch : e.fields.jobchoices) {
      // Choices that give a number below 1 name no job and are skipped.
      const int j = job_choice_number(ch);
      if (j >= 1) ask(j);
    }
    if (run.answers.permfirst) {
      const int pj = permanent_job(e.fields);
      // A permanent job that is also a choice was already taken in the loop above; asks_for then
      // decides whether it counts on its own.
      if (!among_choices(e.fields, pj) && asks_for(run, e, pj)) ask(pj);
    }
    // A job named twice among the choices is asked for once.
    std::sort(asked.begin(), asked.end());
    // unique drops only neighbouring equals, hence the sort. With jobs 4 and 6 at places 0 and 1,
    // the choices 6 4 6 give 1 0 1, sorted 0 1 1, and finally 0 1, so the employee appears once in
    // each list.
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    for (std::size_t i : asked) out[i].push_back(bidder(run, e, jobs[i].job, jobs[i].shifts));
  }
  return out;
}

// Only tried comes from the bidder; the fate and placement are read again from the run, so pass
// the same run the bidder was made from.
std::string bidder_words(const DataTables& d, const RunOutcome& run, const Bidder& b) {
  const Employee& e = *b.e;
  switch (trace_of(run, e).fate) {
    case Fate::kPlaced: {
      const std::string got = placement_words(d, job_of(run, e), shift_of(run, e));
      return b.tried ? "tried it, then got " + got
                     : "got " + got + " before their tries came to it";
    }
    case Fate::kNotPlaced:
      return b.tried ? "tried it and found no opening"
                     : "found no position; their tries never came to it";
    case Fate::kNotReached:
      return "not reached: the run had ended early";
    case Fate::kNotActive:
    case Fate::kReservedJob:
      return "passed over: " + without_work_words(d, run, e);
  }
  return {};
}

// The plural follows the positions, not the vacant ones: "1 of 2 positions", but "1 of 1
// position".
std::string vacancy_heading(const DataTables& d, const Vacancy& v) {
  return placement_words(d, v.job, v.shift) + ": " + std::to_string(v.vacant) + " of " +
         std::to_string(v.positions) + (v.positions == 1 ? " position" : " positions") +
         " left vacant.";
}

std::string nobody_asked(const RunOutcome& run, const Vacancy& v) {
  // The ending mirrors asks_for: the permanent job is mentioned only when the run gave it
  // priority.
  return "Nobody asked for it: no employee has job " + std::to_string(v.job) +
         " among the job choices" + (run.answers.permfirst ? " or as the permanent job." : ".");
}

namespace {

void write_text(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run) {
  const DataTables& d = w.data();
  std::vector<std::string> lines{
      std::string("Vacancies of the run with priority to the PERMANENT job: ") +
          yes_no(run.answers.permfirst) +
          ", to SHIFT PREFERENCE: " + yes_no(run.answers.shiftfirst),
      ""};
  const std::vector<Vacancy> open = vacancies(d, run.result);
  auto add = [&lines](const std::string& text, int first, int rest) {
    for (std::string& l : wrapped(text, kTextWidth, first, rest)) lines.push_back(std::move(l));
  };
  // Counts positions, while open.size() counts pairs of job and shift: 2 vacant on one and 1 on
  // another give "3 positions left vacant, in 2 jobs and shifts."
  int vacant = 0;
  for (const Vacancy& v : open) {
    vacant += v.vacant;
    add(vacancy_heading(d, v), 0, 2);
    if (v.shift == 0) add("Runs never fill positions on shift None.", 2, 2);
    const std::vector<Bidder> bs = bidders(w, run, v);
    if (bs.empty()) {
      add(nobody_asked(run, v), 2, 4);
    } else {
      add(std::to_string(bs.size()) + (bs.size() == 1 ? " employee" : " employees") +
              " asked for it:",
          2, 4);
      for (const Bidder& b : bs) add(person(*b.e) + ": " + bidder_words(d, run, b) + ".", 4, 6);
    }
    lines.push_back("");
  }
  if (open.empty()) {
    lines.push_back("Every position is filled.");
  } else {
    lines.push_back(std::to_string(vacant) + (vacant == 1 ? " position" : " positions") +
                    " left vacant, in " + std::to_string(open.size()) +
                    (open.size() == 1 ? " job and shift." : " jobs and shifts."));
  }
  write_lines(out, lines);
}

// Writes one row per vacancy and bidder, repeating the vacancy's six cells, so adding up the
// vacant column counts a vacancy once for each bidder.
void write_csv(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run) {
  const DataTables& d = w.data();
  std::vector<transfer::CsvRow> rows{{"job", "job description", "shift", "shift name", "positions",
                                      "vacant", "seniority", "name", "record", "outcome",
                                      "placed in job", "placed on shift"}};
  for (const Vacancy& v : vacancies(d, run.result)) {
    const transfer::CsvRow head{
        std::to_string(v.job),       cp437_to_utf8(job_description(d, v.job)),
        std::to_string(v.shift),     shift_words(v.shift),
        std::to_string(v.positions), std::to_string(v.vacant)};
    const std::vector<Bidder> bs = bidders(w, run, v);
    if (bs.empty()) {
      transfer::CsvRow row = head;
      // Six cells here and six in head match the twelve headings; a column added to one place must
      // be added to the header and to both kinds of row.
      row.insert(row.end(), {"", "", "", "nobody asked", "", ""});
      rows.push_back(std::move(row));
    }
    for (const Bidder& b : bs) {
      transfer::CsvRow row = head;
      const int j = job_of(run, *b.e);
      // Job 0 means the employee holds no placement, and both placement cells stay blank.
      row.insert(row.end(),
                 {cp437_to_utf8(seniority_of(*b.e)), cp437_to_utf8(trimmed(b.e->fields.emplname)),
                  std::to_string(b.e->record), b.code, j ? std::to_string(j) : "",
                  j ? shift_words(shift_of(run, *b.e)) : ""});
      rows.push_back(std::move(row));
    }
  }
  out << transfer::write_csv(rows);
}

// Names and descriptions are converted from code page 437, since the JSON is UTF-8. A vacancy
// nobody asked for has an empty asked_by array.
void write_json(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run) {
  const DataTables& d = w.data();
  JsonWriter json;
  json.begin_object();
  json.key("permanent_first");
  json.boolean(run.answers.permfirst);
  json.key("shift_first");
  json.boolean(run.answers.shiftfirst);
  json.key("vacancies");
  json.begin_array();
  for (const Vacancy& v : vacancies(d, run.result)) {
    json.begin_object();
    json.key("job");
    json.number(v.job);
    json.key("job_description");
    json.string(cp437_to_utf8(job_description(d, v.job)));
    json.key("shift");
    json.number(v.shift);
    json.key("shift_name");
    json.string(shift_words(v.shift));
    json.key("positions");
    json.number(v.positions);
    json.key("vacant");
    json.number(v.vacant);
    json.key("asked_by");
    json.begin_array();
    for (const Bidder& b : bidders(w, run, v)) {
      json.begin_object();
      json.key("record");
      json.number(b.e->record);
      json.key("seniority");
      seniority_json(json, *b.e);
      json.key("name");
      json.string(cp437_to_utf8(trimmed(b.e->fields.emplname)));
      json.key("outcome");
      json.string(b.code);
      const int j = job_of(run, *b.e);
      // Inside a bidder, job and shift are the placement they got, not the vacancy; both keys are
      // left out when there is none.
      if (j != 0) {
        json.key("job");
        json.number(j);
        json.key("shift");
        json.number(shift_of(run, *b.e));
      }
      json.end_object();
    }
    json.end_array();
    json.end_object();
  }
  json.end_array();
  json.end_object();
  out << json.text();
}

}  // namespace

void write_vacancies(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run,
                     Format format) {
  switch (format) {
    case Format::kText:
      write_text(out, w, run);
      break;
    case Format::kCsv:
      write_csv(out, w, run);
      break;
    case Format::kJson:
      write_json(out, w, run);
      break;
  }
}

}  // namespace crew::explain
