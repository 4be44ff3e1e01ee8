#include "explain/placements.h"

#include <ostream>

#include "explain/employee_json.h"
#include "explain/json_writer.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "platform/utf8_text.h"
#include "transfer/csv_io.h"

namespace crew::explain {

namespace {

// The procedure that placed the employee (the last try of a placed one).
char placing_procedure(const RunOutcome& run, const EmployeeTrace& et) {
  const std::span<const Try> tries = run.trace->tries(et);
  return tries.empty() ? ' ' : procedure_letter(tries.back().procedure);
}

int slot_of(const RunOutcome& run, const EmployeeTrace& et) {
  const std::span<const Try> tries = run.trace->tries(et);
  return tries.empty() ? 0 : tries.back().slot;
}

std::string answers_line(const Answers& a) {
  return std::string("Scheduling run with priority to the PERMANENT job: ") + yes_no(a.permfirst) +
         ", to SHIFT PREFERENCE: " + yes_no(a.shiftfirst);
}

}  // namespace

std::string employees_line(const LoadedWorkplace& w, const RunOutcome& run) {
  int placed = 0;
  int examined = 0;
  int unlisted = 0;
  for (const Employee& e : w.employees()) {
    const Fate f = trace_of(run, e).fate;
    if (f == Fate::kPlaced) ++placed;
    if (f != Fate::kNotReached) ++examined;
    if (f != Fate::kPlaced && passed_over_by_lists(e)) ++unlisted;
  }
  const int all = static_cast<int>(w.employees().size());
  std::string s = std::to_string(all) + (all == 1 ? " employee" : " employees") + ": " +
                  std::to_string(placed) + " placed, " + std::to_string(all - placed) +
                  " without work";
  if (examined < all) s += ", " + std::to_string(all - examined) + " of them not examined";
  if (unlisted > 0) {
    s += "; " + std::to_string(unlisted) +
         (unlisted == 1 ? " of those without work is a record"
                        : " of those without work are records") +
         " that CREWSET's lists pass over (a name beginning zzzzz)";
  }
  return s;
}

std::string run_end_line(const LoadedWorkplace& w, const RunOutcome& run) {
  if (!run.result.ended_early) return "The run examined every employee.";
  const Employee* last = w.by_record(run.result.lastscanned);
  return "The run ended early: " +
         (last ? person(*last) : "record " + std::to_string(run.result.lastscanned)) +
         " filled the last open position.";
}

std::string listing_counts_note(const DataTables& d, const ScheduleResult& r) {
  const ListingCounts shown = listing_counts(d, r);
  const int filled = r.tables.filledcount;
  const int vacant = r.counted.totalopen - filled;
  if (shown.filled == filled && shown.vacant == vacant) return {};
  return "CREWSET's result listing shows " + std::to_string(shown.filled) + " JOBS FILLED and " +
         std::to_string(shown.vacant) +
         " JOBS LEFT VACANT: it leaves out shift None and jobs beyond the job list.";
}

namespace {

void write_text(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run) {
  const DataTables& d = w.data();
  std::vector<std::string> lines{answers_line(run.answers), "", "Placements, in seniority order"};
  std::size_t sen_width = 5;
  std::size_t name_width = 4;
  for (const Employee& e : w.employees()) {
    sen_width = std::max(sen_width, seniority_of(e).size());
    name_width = std::max(name_width, name_of(e).size());
  }
  lines.push_back(padded("Snrty", sen_width, true) + "  " + padded("Name", name_width) + "  " +
                  padded("Shift", 6) + "  Job");
  // The records CREWSET's lists pass over are told after the list, not in it.
  std::vector<std::string> unlisted;
  for (const Employee& e : w.employees()) {
    const int j = job_of(run, e);
    if (passed_over_by_lists(e)) {
      unlisted.push_back("record " + std::to_string(e.record) + " (seniority " +
                         (seniority_of(e).empty() ? std::string("blank") : seniority_of(e)) +
                         "): " +
                         (j != 0 ? placement_words(d, j, shift_of(run, e))
                                 : "no work: " + without_work_words(d, run, e)));
      continue;
    }
    std::string tail;
    if (j != 0) {
      tail = padded(shift_words(shift_of(run, e)), 6) + "  " + job_words(d, j);
    } else {
      tail = padded("", 6) + "  no work: " + without_work_words(d, run, e);
    }
    lines.push_back(padded(seniority_of(e), sen_width, true) + "  " +
                    padded(name_of(e), name_width) + "  " + tail);
  }
  if (!unlisted.empty()) {
    const std::string text =
        "Not listed, as CREWSET's lists pass them over (a name beginning "
        "zzzzz): " +
        listed(unlisted) + ".";
    for (std::string& l : wrapped(text, kTextWidth, 0, 2)) lines.push_back(std::move(l));
  }
  lines.push_back("");
  lines.push_back("Vacancies");
  const std::vector<Vacancy> open = vacancies(d, run.result);
  if (open.empty()) {
    lines.push_back("None: every position is filled.");
  } else {
    lines.push_back("Shift   Vacant    Job");
    for (const Vacancy& v : open) {
      std::string line =
          padded(shift_words(v.shift), 6) + "  " +
          padded(std::to_string(v.vacant) + " of " + std::to_string(v.positions), 8) + "  " +
          job_words(d, v.job);
      if (v.shift == 0) line += " (runs never fill shift None)";
      lines.push_back(line);
    }
  }
  lines.push_back("");
  lines.push_back("Totals");
  const ScheduleResult& r = run.result;
  const int filled = r.tables.filledcount;
  const int asked = r.counted.totalopen;
  lines.push_back("Positions asked for  " + padded(std::to_string(asked), 5, true));
  lines.push_back("Filled               " + padded(std::to_string(filled), 5, true));
  lines.push_back("Left vacant          " + padded(std::to_string(asked - filled), 5, true));
  lines.push_back(employees_line(w, run) + ".");
  lines.push_back(run_end_line(w, run));
  if (const std::string note = listing_counts_note(d, r); !note.empty()) {
    for (std::string& l : wrapped(note, kTextWidth, 0, 0)) lines.push_back(l);
  }
  write_lines(out, lines);
}

void write_csv(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run) {
  const DataTables& d = w.data();
  std::vector<transfer::CsvRow> rows{{"section", "position", "record", "seniority", "name",
                                      "employee number", "job", "job description", "shift",
                                      "shift name", "slot", "procedure", "positions", "filled",
                                      "vacant", "note"}};
  for (const Employee& e : w.employees()) {
    const EmployeeTrace& et = trace_of(run, e);
    const int j = job_of(run, e);
    transfer::CsvRow row{"placement",
                         std::to_string(e.position),
                         std::to_string(e.record),
                         cp437_to_utf8(seniority_of(e)),
                         cp437_to_utf8(trimmed(e.fields.emplname)),
                         cp437_to_utf8(trimmed(e.fields.emplnumber))};
    if (j != 0) {
      const int s = shift_of(run, e);
      row.insert(row.end(), {std::to_string(j), cp437_to_utf8(job_description(d, j)),
                             std::to_string(s), shift_words(s), std::to_string(slot_of(run, et)),
                             std::string(1, placing_procedure(run, et)), "", "", "", ""});
    } else {
      row.insert(row.end(), {"", "", "", "", "", "", "", "", "",
                             cp437_to_utf8("no work: " + without_work_words(d, run, e))});
    }
    rows.push_back(std::move(row));
  }
  for (const Vacancy& v : vacancies(d, run.result)) {
    rows.push_back({"vacancy", "", "", "", "", "", std::to_string(v.job),
                    cp437_to_utf8(job_description(d, v.job)), std::to_string(v.shift),
                    shift_words(v.shift), "", "", std::to_string(v.positions),
                    std::to_string(v.positions - v.vacant), std::to_string(v.vacant),
                    v.shift == 0 ? "runs never fill shift None" : ""});
  }
  const ScheduleResult& r = run.result;
  rows.push_back({"totals", "", std::to_string(r.lastscanned), "", "", "", "", "", "", "", "", "",
                  std::to_string(r.counted.totalopen), std::to_string(r.tables.filledcount),
                  std::to_string(r.counted.totalopen - r.tables.filledcount),
                  cp437_to_utf8(employees_line(w, run) + "; " + run_end_line(w, run))});
  out << transfer::write_csv(rows);
}

void write_json(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run) {
  const DataTables& d = w.data();
  const ScheduleResult& r = run.result;
  JsonWriter json;
  json.begin_object();
  json.key("permanent_first");
  json.boolean(run.answers.permfirst);
  json.key("shift_first");
  json.boolean(run.answers.shiftfirst);
  json.key("placements");
  json.begin_array();
  for (const Employee& e : w.employees()) {
    const EmployeeTrace& et = trace_of(run, e);
    const int j = job_of(run, e);
    json.begin_object();
    employee_json(json, e);
    if (passed_over_by_lists(e)) {
      json.key("passed_over_by_lists");
      json.boolean(true);
    }
    json.key("job");
    if (j == 0) {
      json.null();
      json.key("no_work");
      json.string(cp437_to_utf8(without_work_words(d, run, e)));
    } else {
      const int s = shift_of(run, e);
      json.number(j);
      json.key("job_description");
      json.string(cp437_to_utf8(job_description(d, j)));
      json.key("shift");
      json.number(s);
      json.key("shift_name");
      json.string(shift_words(s));
      json.key("slot");
      json.number(slot_of(run, et));
      json.key("procedure");
      json.string(std::string(1, placing_procedure(run, et)));
    }
    json.end_object();
  }
  json.end_array();
  json.key("vacancies");
  json.begin_array();
  for (const Vacancy& v : vacancies(d, r)) {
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
    json.end_object();
  }
  json.end_array();
  json.key("totals");
  json.begin_object();
  json.key("positions");
  json.number(r.counted.totalopen);
  json.key("filled");
  json.number(r.tables.filledcount);
  json.key("vacant");
  json.number(r.counted.totalopen - r.tables.filledcount);
  const ListingCounts shown = listing_counts(d, r);
  json.key("listing_filled");
  json.number(shown.filled);
  json.key("listing_vacant");
  json.number(shown.vacant);
  json.key("employees");
  json.number(static_cast<long long>(w.employees().size()));
  json.key("lastscanned");
  json.number(r.lastscanned);
  json.key("ended_early");
  json.boolean(r.ended_early);
  json.end_object();
  json.end_object();
  out << json.text();
}

}  // namespace

ListingCounts listing_counts(const DataTables& d, const ScheduleResult& r) {
  ListingCounts c;
  for (int p = 1; p <= d.jobtable.jobcount; ++p) {
    const int j = d.joborder.at(p);
    if (!SchedulingTables::has_job(j)) continue;
    for (int s = 1; s <= SchedulingTables::kMaxShift; ++s) {
      c.vacant += r.tables.opentable(s, j);
      c.filled += r.counted.opentable(s, j) - r.tables.opentable(s, j);
    }
  }
  return c;
}

void write_placements(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run,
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
