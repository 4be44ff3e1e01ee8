/*
 * Writes the result of a run as text, CSV or JSON, and makes the sentences that sum it up.
 * write_placements picks one of three writers; each goes through the employees in the workplace's
 * order, then the vacancies, then the totals, so a fact added to one format has to be added to the
 * others as well. Names and descriptions are held in code page 437 and turned into UTF-8 as they
 * are put out, once only. The slot and the procedure come from the trace, while the totals come
 * from the run's own counts.
 */
#include "explain/placements.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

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

// The slot of the last try, which for a placed employee is the try that gave the position. For one
// without work it would be the slot of a failed try, so the writers ask for it only after finding
// a job; without tries it is 0.
int slot_of(const RunOutcome& run, const EmployeeTrace& et) {
  const std::span<const Try> tries = run.trace->tries(et);
  return tries.empty() ? 0 : tries.back().slot;
}

std::string answers_line(const Answers& a) {
  return std::string("Scheduling run with priority to the PERMANENT job: ") + yes_no(a.permfirst) +
         ", to SHIFT PREFERENCE: " + yes_no(a.shiftfirst);
}

}  // namespace

// Counts by fate. An employee passed over for seniority or a reserved job still counts as
// examined; only kNotReached does not. With 10 employees, 6 placed and 2 not reached, it reads "10
// employees: 6 placed, 4 without work, 2 of them not examined". There is no full stop, as the text
// report adds one and the CSV goes on with "; ".
std::string employees_line(const LoadedWorkplace& w, const RunOutcome& run) {
  int placed = 0;
  int examined = 0;
  int unlisted = 0;
  for (const Employee& e : w.employees()) {
    const Fate f = trace_of(run, e).fate;
    if (f == Fate::kPlaced) ++placed;
    if (f != Fate::kNotReached) ++examined;
    // Only those without work are counted here, since the sentence below speaks of "those without
    // work"; a placed record that the lists pass over is not in this number.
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

// When the run ended early, the last record scanned is the one that took the last open position.
// If it leads to no employee, its number is told instead of a name.
std::string run_end_line(const LoadedWorkplace& w, const RunOutcome& run) {
  if (!run.result.ended_early) return "The run examined every employee.";
  const Employee* last = w.by_record(run.result.lastscanned);
  return "The run ended early: " +
         (last ? person(*last) : "record " + std::to_string(run.result.lastscanned)) +
         " filled the last open position.";
}

// Compares the run's totals with what the listing would show. If 50 positions were asked for and
// 45 filled, 5 are vacant; should 2 of those be on shift None, the listing shows 3 and the note is
// given. If both pairs agree the result is empty, and callers test for that.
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

// `text` without the blanks around it, where it stands.
std::string_view trimmed_view(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Appends the code-page-437 `text` as UTF-8, padded with blanks to `width`
// characters as padded() pads it.
void put_padded(std::string& out, std::string_view text, std::size_t width, bool right = false) {
  // The width is measured on the code-page-437 text, where a byte is a character. In UTF-8 a
  // character can take several bytes, so measuring after the conversion would put the columns out
  // of line. Text longer than the width is not cut.
  const std::size_t fill = text.size() < width ? width - text.size() : 0;
  if (right) out.append(fill, ' ');
  append_cp437_as_utf8(out, text);
  if (!right) out.append(fill, ' ');
}

// The report is made as one text in UTF-8, each piece of code page 437 turned
// as it is appended, and written at once; the words of each job and shift are
// made once.
void write_text(std::ostream& out, const LoadedWorkplace& w, const RunOutcome& run) {
  const DataTables& d = w.data();
  std::string text;
  // An estimate that saves regrowing the buffer, 64 bytes for each employee and 4096 for the rest;
  // a longer report still fits, as the string grows.
  text.reserve(w.employees().size() * 64 + 4096);
  // Takes code page 437. Text already in UTF-8 has to be added to `text` directly, or it would be
  // converted a second time and its accented letters spoilt.
  auto line = [&text](std::string_view l) {
    append_cp437_as_utf8(text, l);
    text += '\n';
  };
  line(answers_line(run.answers));
  line("");
  line("Placements, in seniority order");
  // 5 and 4 are the lengths of the headings "Snrty" and "Name", so a column is never narrower than
  // its heading.
  std::size_t sen_width = 5;
  std::size_t name_width = 4;
  for (const Employee& e : w.employees()) {
    sen_width = std::max(sen_width, trimmed_view(e.fields.seniority).size());
    const std::size_t name = trimmed_view(e.fields.emplname).size();
    // A blank name is measured by what name_of gives, because the rows below print that in its
    // place. The two choices have to stay the same, or the columns shift.
    name_width = std::max(name_width, name != 0 ? name : name_of(e).size());
  }
  line(padded("Snrty", sen_width, true) + "  " + padded("Name", name_width) + "  " +
       padded("Shift", 6) + "  Job");
  // The words of each job and shift, made once in UTF-8, with their length
  // in characters for the padding.
  struct Words {
    std::string utf8;
    // Also tells whether the entry has been made: 0 means not yet, and the words are then built on
    // first use.
    std::size_t length = 0;
  };
  auto words_of = [](const std::string& cp437) {
    return Words{cp437_to_utf8(cp437), cp437.size()};
  };
  std::array<Words, SchedulingTables::kMaxJob + 1> jobs;
  std::array<Words, SchedulingTables::kMaxShift + 1> shifts;
  // A single place shared by job_text and shift_text. A reference to it holds only until the next
  // job or shift beyond the tables is asked for, so each result is put into the text before the
  // next call.
  Words other;  // the words of a job or shift beyond the tables
  auto job_text = [&](int j) -> const Words& {
    if (j < 0 || j > SchedulingTables::kMaxJob) return other = words_of(job_words(d, j));
    Words& words = jobs[static_cast<std::size_t>(j)];
    if (words.length == 0) words = words_of(job_words(d, j));
    return words;
  };
  auto shift_text = [&](int s) -> const Words& {
    if (s < 0 || s > SchedulingTables::kMaxShift) return other = words_of(shift_words(s));
    Words& words = shifts[static_cast<std::size_t>(s)];
    if (words.length == 0) words = words_of(shift_words(s));
    return words;
  };
  auto put_words = [&text](const Words& words, std::size_t width) {
    text += words.utf8;
    // Padding goes by characters and not by the bytes of the UTF-8 text. A width of 0 adds none,
    // as for the job, which is last in its line.
    if (words.length < width) text.append(width - words.length, ' ');
  };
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
    put_padded(text, trimmed_view(e.fields.seniority), sen_width, true);
    text += "  ";
    const std::string_view name = trimmed_view(e.fields.emplname);
    if (name.empty()) {
      put_padded(text, name_of(e), name_width);
    } else {
      put_padded(text, name, name_width);
    }
    text += "  ";
    if (j != 0) {
      put_words(shift_text(shift_of(run, e)), 6);
      text += "  ";
      put_words(job_text(j), 0);
    } else {
      // Six blanks stand in for the shift, so that "no work" begins in the Job column.
      text.append(6, ' ');
      text += "  no work: ";
      append_cp437_as_utf8(text, without_work_words(d, run, e));
    }
    text += '\n';
  }
  if (!unlisted.empty()) {
    const std::string note =
        "Not listed, as CREWSET's lists pass them over (a name beginning "
        "zzzzz): " +
        listed(unlisted) + ".";
    // The note is still in code page 437 here, so it is wrapped by characters first and each piece
    // converted by line().
    for (const std::string& l : wrapped(note, kTextWidth, 0, 2)) line(l);
  }
  line("");
  line("Vacancies");
  const std::vector<Vacancy> open = vacancies(d, run.result);
  if (open.empty()) {
    line("None: every position is filled.");
  } else {
    line("Shift   Vacant    Job");
    for (const Vacancy& v : open) {
      put_words(shift_text(v.shift), 6);
      text += "  ";
      // The 8 characters and the two blanks after them match the heading "Vacant" with its four
      // blanks: "2 of 5" is padded by two.
      put_padded(text, std::to_string(v.vacant) + " of " + std::to_string(v.positions), 8);
      text += "  ";
      put_words(job_text(v.job), 0);
      if (v.shift == 0) text += " (runs never fill shift None)";
      text += '\n';
    }
  }
  line("");
  line("Totals");
  const ScheduleResult& r = run.result;
  const int filled = r.tables.filledcount;
  // The run's own count covers shift None and jobs beyond the job list, so "Left vacant" can be
  // more than the listing shows; the note at the end then explains the difference.
  const int asked = r.counted.totalopen;
  line("Positions asked for  " + padded(std::to_string(asked), 5, true));
  line("Filled               " + padded(std::to_string(filled), 5, true));
  line("Left vacant          " + padded(std::to_string(asked - filled), 5, true));
  line(employees_line(w, run) + ".");
  line(run_end_line(w, run));
  if (const std::string note = listing_counts_note(d, r); !note.empty()) {
    for (const std::string& l : wrapped(note, kTextWidth, 0, 0)) line(l);
  }
  out << text;
}

// One table for all three sections, so every row has to fill the 16 columns of the heading row,
// with empty fields where a column does not apply. A placement starts with 6 fields and either
// branch adds 10. A new column means a change in the heading row, both branches, the vacancy rows
// and the totals row.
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
      // Nine empty fields, from "job" to "vacant", bring the reason into the "note" column.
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
  // In this row the "record" column holds the record scanned last, and the note carries both
  // closing sentences.
  rows.push_back({"totals", "", std::to_string(r.lastscanned), "", "", "", "", "", "", "", "", "",
                  std::to_string(r.counted.totalopen), std::to_string(r.tables.filledcount),
                  std::to_string(r.counted.totalopen - r.tables.filledcount),
                  cp437_to_utf8(employees_line(w, run) + "; " + run_end_line(w, run))});
  out << transfer::write_csv(rows);
}

// Builds the whole document in the writer and puts it out at the end. Employees whom CREWSET's
// lists pass over stay in their place in the array, unlike in the text report, which tells them
// after the list.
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
    // Written only when true, so a reader has to take a missing key as false.
    if (passed_over_by_lists(e)) {
      json.key("passed_over_by_lists");
      json.boolean(true);
    }
    json.key("job");
    // Each placement has the key "job". Null means no work, and "no_work" with the reason follows;
    // a number is followed by the description, shift, slot and procedure, which are absent
    // otherwise.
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
  // The listing's counts are given beside the run's own, as the two can differ, and JSON carries
  // no note that says why.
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

// Compares the openings counted before the run with those left after it, job by job in the order
// of the job list. With 5 counted on Days and 2 still open, 3 are added to filled and 2 to vacant.
// Shifts start at 1, which leaves out shift None.
ListingCounts listing_counts(const DataTables& d, const ScheduleResult& r) {
  ListingCounts c;
  for (int p = 1; p <= d.jobtable.jobcount; ++p) {
    const int j = d.joborder.at(p);
    // A number in the job order outside the tables is skipped before it is used as an index into
    // them.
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
