/*
 * Sets scheduling runs side by side, as text, CSV or JSON, for just the employees whose job or
 * shift is not equal in all of them. The first run's workplace supplies the employees, and each is
 * looked up by record number in the workplace of every column, so the columns may rest on
 * different data. Two builders fill a Comparison with pointers to workplaces and runs, which must
 * stay alive until it is written. The dispatcher at the end turns away an empty list of runs,
 * since the writers read the first one unasked.
 */
#include "explain/comparison.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "explain/employee_json.h"
#include "explain/json_writer.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "platform/utf8_text.h"
#include "transfer/csv_io.h"

namespace crew::explain {

namespace {

// Job 0 stands for no work. Equality takes in both fields, so the same job on another shift counts
// as a difference.
struct Placement {
  int job = 0;
  int shift = 0;
  bool operator==(const Placement&) const = default;
};

// The employee of the first run's workplace in the workplace of `c`.
const Employee* in_run(const ComparedRun& c, const Employee& e) {
  return c.w == nullptr ? nullptr : c.w->by_record(e.record);
}

// Someone the column's workplace does not hold gets job 0 and shift 0, and so differs from a run
// that did place them.
Placement placement(const ComparedRun& c, const Employee& e) {
  const Employee* here = in_run(c, e);
  if (here == nullptr) return {};
  return {job_of(*c.run, *here), shift_of(*c.run, *here)};
}

// The employees whose placement is not the same in every run.
std::vector<const Employee*> differing(const std::vector<ComparedRun>& runs) {
  // Comparing with the first run is enough, because placements that all equal the first also equal
  // one another. The pointers lead into the first workplace and keep the order of its employees.
  // `runs` must not be empty.
  std::vector<const Employee*> out;
  for (const Employee& e : runs.front().w->employees()) {
    const Placement first = placement(runs.front(), e);
    for (const ComparedRun& r : runs) {
      if (!(placement(r, e) == first)) {
        out.push_back(&e);
        // Without this, an employee who differs in two columns would be listed twice.
        break;
      }
    }
  }
  return out;
}

// "P n, S y": the answers of a run in a column heading.
std::string column_name(const Answers& a) {
  return std::string("P ") + (a.permfirst ? "y" : "n") + ", S " + (a.shiftfirst ? "y" : "n");
}

std::string cell(const Placement& p) {
  // Job 0 is tested first, so no shift words are asked for a shift that was never given.
  if (p.job == 0) return "no work";
  return std::to_string(p.job) + " " + shift_words(p.shift);
}

// The procedure that placed the employee, or ' '.
char placed_by(const ComparedRun& c, const Employee& first) {
  // The trace belongs to the run of this column, so it is read with the employee of this column's
  // workplace and not with `first`.
  const Employee* here = in_run(c, first);
  if (here == nullptr || !c.run->trace) return ' ';
  const RunOutcome& run = *c.run;
  const Employee& e = *here;
  const EmployeeTrace& et = trace_of(run, e);
  if (et.fate != Fate::kPlaced) return ' ';
  const std::span<const Try> tries = every_try(run).tries(et);
  // A placement ends the search, so the last try is the one that succeeded and its procedure is
  // the answer.
  return tries.empty() ? ' ' : procedure_letter(tries.back().procedure);
}

// Works in two passes over the differing employees: the first finds the column widths and the jobs
// for the legend, the second pads every cell to those widths. The heading and the counts per run
// are written even when nobody differs.
void write_text(std::ostream& out, const Comparison& c) {
  const std::vector<ComparedRun>& runs = c.runs;
  const LoadedWorkplace& w = *runs.front().w;
  const DataTables& d = w.data();
  const std::vector<const Employee*> diff = differing(runs);
  std::vector<std::string> lines = c.heading;
  lines.push_back("");
  // The starting widths are the lengths of "Snrty" and "Name", so the headings fit even over
  // shorter values.
  std::size_t sen_width = 5;
  std::size_t name_width = 4;
  std::vector<std::size_t> widths;
  for (const ComparedRun& r : runs) widths.push_back(r.label.size());
  // The map serves as a sorted set: the legend names each job once, in ascending order, however
  // many employees hold it.
  std::map<int, bool> jobs;
  for (const Employee* e : diff) {
    sen_width = std::max(sen_width, seniority_of(*e).size());
    name_width = std::max(name_width, name_of(*e).size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const Placement p = placement(runs[i], *e);
      widths[i] = std::max(widths[i], cell(p).size());
      if (p.job != 0) jobs[p.job] = true;
    }
  }
  if (diff.empty()) {
    lines.push_back(c.all_same);
  } else {
    std::string head = padded("Snrty", sen_width, true) + "  " + padded("Name", name_width);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      head += "  " + padded(runs[i].label, widths[i]);
    }
    // Only blanks at the right end are cut. Those at the left stay, or the headings would slip off
    // their columns.
    lines.push_back(trimmed(head) == head ? head : head.substr(0, head.find_last_not_of(' ') + 1));
    for (const Employee* e : diff) {
      std::string line =
          padded(seniority_of(*e), sen_width, true) + "  " + padded(name_of(*e), name_width);
      for (std::size_t i = 0; i < runs.size(); ++i) {
        line += "  " + padded(cell(placement(runs[i], *e)), widths[i]);
      }
      lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    lines.push_back("");
    lines.push_back(std::to_string(diff.size()) + " of " + std::to_string(w.employees().size()) +
                    (w.employees().size() == 1 ? " employee is" : " employees are") +
                    " placed differently.");
    std::vector<std::string> named;
    for (const auto& [j, _] : jobs) named.push_back(job_words(d, j));
    std::string legend = "Jobs: ";
    for (std::size_t i = 0; i < named.size(); ++i) legend += (i ? "; " : "") + named[i];
    // The indentation of 6 is the length of "Jobs: ", so continuation lines start under the first
    // job.
    for (std::string& l : wrapped(legend + ".", kTextWidth, 0, 6)) lines.push_back(l);
  }
  lines.push_back("");
  std::size_t label = 0;
  for (const ComparedRun& r : runs) label = std::max(label, r.label.size());
  for (const ComparedRun& r : runs) {
    // Vacancies are the rest: 120 positions asked for and 117 filled give 3 left vacant.
    const int asked = r.run->result.counted.totalopen;
    const int filled = r.run->result.tables.filledcount;
    lines.push_back(padded(r.label, label) + ": " + std::to_string(filled) + " of " +
                    std::to_string(asked) + " positions filled, " + std::to_string(asked - filled) +
                    " left vacant.");
  }
  write_lines(out, lines);
}

// Three columns name the employee and each run adds four, so four runs make 3 + 4 * 4 = 19. The
// heading loop and the row loop must add their cells in the same order.
void write_csv(std::ostream& out, const Comparison& c) {
  const std::vector<ComparedRun>& runs = c.runs;
  transfer::CsvRow head{"seniority", "name", "record"};
  for (const ComparedRun& r : runs) {
    // The label in brackets keeps the headings of the runs apart, as in "shift (P n, S y)".
    const std::string n = " (" + cp437_to_utf8(r.label) + ")";
    head.insert(head.end(), {"job" + n, "job description" + n, "shift" + n, "procedure" + n});
  }
  std::vector<transfer::CsvRow> rows{head};
  for (const Employee* e : differing(runs)) {
    transfer::CsvRow row{cp437_to_utf8(seniority_of(*e)),
                         cp437_to_utf8(trimmed(e->fields.emplname)), std::to_string(e->record)};
    for (const ComparedRun& r : runs) {
      const DataTables& d = r.w->data();
      const Placement p = placement(r, *e);
      const char by = placed_by(r, *e);
      // For someone without work the job number and shift stay empty, and the description column
      // says "no work".
      row.insert(row.end(),
                 {p.job ? std::to_string(p.job) : "",
                  cp437_to_utf8(p.job ? job_description(d, p.job) : "no work"),
                  p.job ? shift_words(p.shift) : "", by == ' ' ? "" : std::string(1, by)});
    }
    rows.push_back(std::move(row));
  }
  out << transfer::write_csv(rows);
}

void write_json(std::ostream& out, const Comparison& c) {
  const std::vector<ComparedRun>& runs = c.runs;
  JsonWriter json;
  json.begin_object();
  // The key is left out altogether when nothing was supposed, so its presence tells the two kinds
  // of comparison apart.
  if (!c.supposed.empty()) {
    json.key("supposed");
    json.begin_array();
    for (const std::string& s : c.supposed) json.string(cp437_to_utf8(s));
    json.end_array();
  }
  json.key("runs");
  json.begin_array();
  for (const ComparedRun& r : runs) {
    json.begin_object();
    json.key("label");
    json.string(cp437_to_utf8(r.label));
    json.key("permanent_first");
    json.boolean(r.run->answers.permfirst);
    json.key("shift_first");
    json.boolean(r.run->answers.shiftfirst);
    json.key("positions");
    json.number(r.run->result.counted.totalopen);
    json.key("filled");
    json.number(r.run->result.tables.filledcount);
    json.end_object();
  }
  json.end_array();
  json.key("differences");
  json.begin_array();
  for (const Employee* e : differing(runs)) {
    json.begin_object();
    json.key("record");
    json.number(e->record);
    json.key("seniority");
    seniority_json(json, *e);
    json.key("name");
    json.string(cp437_to_utf8(trimmed(e->fields.emplname)));
    json.key("placements");
    json.begin_array();
    for (const ComparedRun& r : runs) {
      const DataTables& d = r.w->data();
      const Placement p = placement(r, *e);
      if (p.job == 0) {
        // The null holds the run's place. Entry i of "placements" belongs to entry i of "runs", so
        // an employee placed only in the second of two runs gets null and then an object.
        json.null();
        continue;
      }
      json.begin_object();
      json.key("job");
      json.number(p.job);
      json.key("job_description");
      json.string(cp437_to_utf8(job_description(d, p.job)));
      json.key("shift");
      json.number(p.shift);
      json.key("shift_name");
      json.string(shift_words(p.shift));
      const char by = placed_by(r, *e);
      // A blank letter means that no placing procedure is known, for example in a run without a
      // trace; the member is then omitted.
      if (by != ' ') {
        json.key("procedure");
        json.string(std::string(1, by));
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

std::vector<Answers> all_answers() {
  return {{false, false}, {false, true}, {true, false}, {true, true}};
}

// Keeps the addresses of `w` and of the elements of `runs`, so the vector must not be resized or
// destroyed while the result is in use.
Comparison answers_comparison(const LoadedWorkplace& w, const std::vector<RunOutcome>& runs) {
  Comparison c;
  for (const RunOutcome& r : runs) c.runs.push_back({&w, &r, column_name(r.answers)});
  c.heading = {"Placements that differ between the answers",
               "(P: priority to the PERMANENT job, S: priority to SHIFT PREFERENCE)"};
  c.all_same = "Every employee gets the same job and shift under all " +
               std::to_string(runs.size()) + " answers.";
  return c;
}

// The data as they are come first, which makes them the source of the employees and names shown.
// The heading takes its answers from `run` alone, so `supposed_run` must have been made with the
// same ones.
Comparison supposed_comparison(const LoadedWorkplace& as_is, const RunOutcome& run,
                               const LoadedWorkplace& supposed, const RunOutcome& supposed_run,
                               const std::vector<std::string>& changes) {
  Comparison c;
  c.runs = {{&as_is, &run, "As the data are"}, {&supposed, &supposed_run, "As supposed"}};
  c.heading = {std::string("What if, in the run with priority to the PERMANENT job: ") +
                   yes_no(run.answers.permfirst) +
                   ", to SHIFT PREFERENCE: " + yes_no(run.answers.shiftfirst),
               "Supposed, in memory only (no file is changed):"};
  for (const std::string& change : changes) {
    // Each change starts at column 2 and continues at column 4, which keeps neighbouring changes
    // apart. The unwrapped words are kept as well, for the JSON form.
    for (std::string& l : wrapped(change, kTextWidth, 2, 4)) c.heading.push_back(std::move(l));
  }
  c.supposed = changes;
  c.all_same = "The suppositions change no employee's job or shift.";
  return c;
}

void write_comparison(std::ostream& out, const Comparison& c, Format format) {
  // With no runs nothing at all is written, not even an empty JSON object.
  if (c.runs.empty()) return;
  switch (format) {
    case Format::kText:
      write_text(out, c);
      break;
    case Format::kCsv:
      write_csv(out, c);
      break;
    case Format::kJson:
      write_json(out, c);
      break;
  }
}

void write_comparison(std::ostream& out, const LoadedWorkplace& w,
                      const std::vector<RunOutcome>& runs, Format format) {
  // The temporary comparison points to `w` and `runs`, which outlast this call.
  write_comparison(out, answers_comparison(w, runs), format);
}

}  // namespace crew::explain
