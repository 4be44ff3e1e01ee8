/*
 * Retells what one scheduling run did with one employee, as sentences, a JSON object or CSV rows.
 * The sentences are first built as paragraphs with the people marked, and the plain lines are
 * those same paragraphs wrapped, so the two cannot disagree. All forms walk the employee's tries
 * in the order they were made and look up who held each position. The sentences drop tries that
 * would tell a reader nothing, while JSON and CSV keep every one. The workplace passed in must be
 * the one the run was made on, because records and jobs are looked up there.
 */
#include "explain/explanation.h"

#include <algorithm>
#include <utility>

#include "data/employee_file.h"
#include "data/numeric.h"
#include "explain/employee_json.h"
#include "explain/report_format.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "explain/try_view.h"
#include "platform/cp437.h"
#include "platform/utf8_text.h"

namespace crew::explain {

namespace {

// The text without blanks around it and in capitals, for matching names
// regardless of letter case (code page 437 text).
std::string folded(std::string_view text) {
  std::string out = trimmed(text);
  // The cast to an unsigned byte comes first because `char` may be signed, and letters of code
  // page 437 above 127 would then be negative.
  for (char& ch : out) ch = static_cast<char>(cp437_upper(static_cast<std::uint8_t>(ch)));
  return out;
}

// The empty text is refused explicitly, since all_of is true for an empty range. A sign or a
// decimal point also makes the answer false.
bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// "A (seniority 1)", "A (seniority 1) and B (seniority 2)", "A (...); B (...) and C (...)":
// names carry commas of their own ("JAMES, RUTH"), so more than two are set
// apart by semicolons.
LinkedText people(const LoadedWorkplace& w, const std::vector<std::int16_t>& records) {
  // With three records the second is preceded by "; " and the last by " and ". A record the
  // workplace does not hold is still told, as "record 17".
  LinkedText out;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) out += i + 1 == records.size() ? " and " : "; ";
    const Employee* e = w.by_record(records[i]);
    out += e ? LinkedText::person(person(*e), e->record)
             : LinkedText("record " + std::to_string(records[i]));
  }
  return out;
}

// Gives subject and verb together, so that " already held" can follow: 1 gives "the one position
// was", 3 gives "all 3 positions were".
std::string positions_words(int n) {
  return n == 1 ? "the one position was" : "all " + std::to_string(n) + " positions were";
}

// The jobs and shifts whose holders an explanation has named already: a
// later try of the same position refers back to them.
using Named = std::vector<std::pair<int, int>>;  // (job, shift)

// Names the holders of a job and shift the first time and refers back to them afterwards. The same
// `named` must therefore be passed for all tries of one explanation, in the order they are told.
LinkedText holders_of(const LoadedWorkplace& w, int job, const Held& h, Named& named) {
  const std::pair<int, int> key{job, h.shift};
  if (std::find(named.begin(), named.end(), key) != named.end()) {
    return LinkedText("the same employees as above");
  }
  named.push_back(key);
  return people(w, h.records);
}

// "Days: A (seniority 1) and B (seniority 2). Relief: ..."
LinkedText held_words(const LoadedWorkplace& w, int job, const std::vector<Held>& held,
                      Named& named) {
  // Each group brings its own leading blank, so the result can be added straight after a full
  // stop.
  LinkedText out;
  for (const Held& h : held) {
    out += " " + shift_words(h.shift) + ": " + holders_of(w, job, h, named) + ".";
  }
  return out;
}

// True when `jobchoices` holds a job after the blank at 1-based `position`.
bool choices_after(const EmployeeRecord& r, int position) {
  // A 1-based position used as a 0-based index already points one past the blank: for a blank at
  // position 3, index 2, the scan starts at index 3. Negative values are raised to 0 before the
  // conversion to unsigned.
  for (std::size_t i = static_cast<std::size_t>(std::max(position, 0)); i < r.jobchoices.size();
       ++i) {
    if (r.jobchoices[i] != ' ') return true;
  }
  return false;
}

// The sentence for one try, or the empty text for a try the plain form
// leaves out: the jobs procedure D passes over because they are not among the
// job choices, and a blank that only ends the padding of the job choices.
LinkedText try_sentence(const LoadedWorkplace& w, const Employee& e, const TryView& v,
                        Named& named) {
  const Try& t = *v.t;
  // Most tries of procedure D are jobs not among the choices, told nowhere.
  if (t.outcome == TryOutcome::kNotAChoice) return {};
  const DataTables& d = w.data();
  const std::string job = job_words(d, t.job);
  const std::string on = job + " on " + shift_words(t.shift);
  switch (t.outcome) {
    case TryOutcome::kPlaced:
      return LinkedText(on + ": open, and given, in slot " + std::to_string(t.slot) + ".");
    case TryOutcome::kNoneOpen:
      // The test for an empty list also protects the call of front() below.
      if (v.positions == 0 || v.held.empty()) {
        return LinkedText(on + ": the work force has no position of this job on this shift.");
      }
      // The try is for one job on one shift, so the first group of holders is the one that
      // matters.
      return on + ": " + positions_words(v.positions) + " already held, by " +
             holders_of(w, t.job, v.held.front(), named) + ".";
    case TryOutcome::kSlotTaken:
      return LinkedText(on + ": the next position was still held, which counts as no opening.");
    case TryOutcome::kNotAShift:
      return LinkedText(job + " on preferred shift " + std::to_string(t.shift) +
                        ": there is no such shift (the shifts are 1 Days to 4 Relief).");
    case TryOutcome::kNotAJob:
      return LinkedText("job " + std::to_string(t.job) +
                        ": no such job can be given (jobs are numbered 1 to 100).");
    case TryOutcome::kNothingOpen:
      // Under procedure C the try is told with its shift. Under the others this outcome is about
      // the job as a whole, so the shift is left out.
      if (t.procedure == Procedure::kC) {
        std::string s = on +
                        ": passed over, since nothing of this job was open on Days, Swing "
                        "and Grave together";
        if (v.relief_open) s += " (its open Relief positions do not count in this test)";
        if (v.positions == 0)
          return LinkedText(s + "; the work force has no position of it there.");
        return s + "; all its positions there were held." + held_words(w, t.job, v.held, named);
      }
      // A full job that the employee did not choose is no news, and is left out just like a job
      // passed over as not chosen.
      if (!among_choices(e.fields, t.job)) return {};
      if (v.positions == 0)
        return LinkedText(job + ": the work force has no position of this job.");
      return job + ": every position of this job was already held." +
             held_words(w, t.job, v.held, named);
    case TryOutcome::kNotAChoice:
      return {};
    case TryOutcome::kChoicesEnded:
      // When only blanks follow, nothing was cut off and there is nothing to tell.
      if (!choices_after(e.fields, t.detail)) return {};
      return LinkedText(
          "On " + shift_words(t.shift) + " the job choices end at the blank in position " +
          std::to_string(t.detail) + "; the choices after it count only in procedure D.");
  }
  return {};
}

// An empty list gives an empty text, so callers check for that case and supply "none" or leave out
// the sentence.
std::string job_list(const DataTables& d, const std::vector<int>& jobs) {
  std::vector<std::string> words;
  for (int j : jobs) words.push_back(job_words(d, j));
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out += (i ? ", " : "") + words[i];
  return out;
}

std::string record_words(const LoadedWorkplace& w, const Employee& e) {
  const DataTables& d = w.data();
  const int pj = permanent_job(e.fields);
  std::string s = "Permanent job: " + (pj == 0 ? std::string("none") : job_words(d, pj)) + ". ";
  std::vector<std::string> shifts;
  for (int sh : preferred_shifts(e.fields)) shifts.push_back(shift_words(sh));
  s += "Preferred shifts: " + (shifts.empty() ? std::string("none") : listed(shifts)) + ". ";
  const std::vector<int> choices = ordered_choices(e.fields);
  s += "Job choices, in order: " + (choices.empty() ? std::string("none") : job_list(d, choices)) +
       ".";
  // Jobs after a blank: procedure D still finds them.
  std::vector<int> later;
  // Skips the choices already listed and the blank that ended them: two choices fill indices 0 and
  // 1, the blank is at 2 and the search starts at 3. When the choices fill the whole field the
  // start lies past its end and the loop does not run.
  const std::size_t after = choices.size() + 1;
  for (std::size_t i = after; i < e.fields.jobchoices.size(); ++i) {
    const int j = job_choice_number(e.fields.jobchoices[i]);
    // Number 0 marks a character that gives no job, such as a further blank.
    if (j != 0) later.push_back(j);
  }
  if (!later.empty()) {
    s += " After a blank in the job choices: " + job_list(d, later) +
         " (only procedure D finds these).";
  }
  return s;
}

// Three steps read "X, Y, then Z", two read "X, then Y".
std::string route_words(const Route& route) {
  std::string s;
  const auto steps = route.procedures();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) s += i + 1 == steps.size() ? ", then " : ", ";
    s += procedure_letter(steps[i]);
  }
  return s;
}

// These words go unchanged into the outcome member of the JSON form and, for employees passed over
// or not reached, into the CSV, so a change of wording reaches programs that read them. The CSV
// rows spell out "not placed" themselves, and the two must stay the same.
const char* fate_code(Fate f) {
  switch (f) {
    case Fate::kNotReached:
      return "not reached";
    case Fate::kNotActive:
      return "passed over: not active";
    case Fate::kReservedJob:
      return "passed over: reserved permanent job";
    case Fate::kPlaced:
      return "placed";
    case Fate::kNotPlaced:
      return "not placed";
  }
  return "";
}

// Null when the run has no trace or its ending record is not in the workplace; the caller then
// uses general words.
const Employee* ended_by(const LoadedWorkplace& w, const RunOutcome& run) {
  return run.trace ? w.by_record(run.trace->ended_by()) : nullptr;
}

}  // namespace

// Tries seniority for a number, else the whole name, and the beginning of the name only when no
// whole name matched.
std::vector<const Employee*> find_employees(const LoadedWorkplace& w, std::string_view who) {
  std::vector<const Employee*> found;
  const std::string key = folded(who);
  // An empty key is the beginning of every name and would otherwise find everyone.
  if (key.empty()) return found;
  if (all_digits(key)) {
    const double wanted = numeric_value(key);
    for (const Employee& e : w.employees()) {
      // Values are compared, not texts, so "007" finds seniority 7. A seniority that is not plain
      // digits is never matched.
      if (all_digits(seniority_of(e)) && numeric_value(e.fields.seniority) == wanted) {
        found.push_back(&e);
      }
    }
    // Returns even when nothing was found: a number is not tried as a name.
    return found;
  }
  for (const Employee& e : w.employees()) {
    if (folded(e.fields.emplname) == key) found.push_back(&e);
  }
  // A full match shuts out longer names: "LEE" finds an employee named LEE but not "LEE, ANN" as
  // well.
  if (!found.empty()) return found;
  for (const Employee& e : w.employees()) {
    if (folded(e.fields.emplname).starts_with(key)) found.push_back(&e);
  }
  return found;
}

// The opening lines are the same for everybody; the fate then decides between a single sentence of
// reason and the full story of the tries.
std::vector<ExplainedParagraph> explanation_paragraphs(const LoadedWorkplace& w,
                                                       const RunOutcome& run, const Employee& e) {
  const DataTables& d = w.data();
  const EmployeeTrace& et = trace_of(run, e);
  const std::string name = name_of(e);
  std::vector<ExplainedParagraph> ps;
  // Adding to an empty LinkedText lets the helper take plain strings and marked text alike.
  auto say = [&ps](const auto& text, int first = 0, int rest = 0) {
    ps.push_back({LinkedText() + text, first, rest});
  };

  const std::string number = trimmed(e.fields.emplnumber);
  say(person(e) + ", record " + std::to_string(e.record) +
      (number.empty() ? std::string() : ", employee number " + number) + ": " +
      ordinal(e.position) + " of " + std::to_string(w.employees().size()) + " in seniority order.");
  say(std::string("Answers: priority to the PERMANENT job ") + yes_no(run.answers.permfirst) +
      ", priority to SHIFT PREFERENCE " + yes_no(run.answers.shiftfirst) + ".");
  say(record_words(w, e));
  say("");

  switch (et.fate) {
    case Fate::kNotReached: {
      const Employee* last = ended_by(w, run);
      say(name + " was not examined: the run had ended early, when " +
          (last ? LinkedText::person(person(*last), last->record)
                : LinkedText("a more senior employee")) +
          " filled the last open position.");
      break;
    }
    case Fate::kNotActive:
      say(name +
          " was passed over before any position was looked for: the seniority is below 1, "
          "which marks an employee who is not active.");
      break;
    case Fate::kReservedJob:
      say(name + " was passed over before any position was looked for: the permanent job " +
          job_words(d, permanent_job(e.fields)) +
          " is one of the reserved jobs 1, 2 and 3, whose holders are never scheduled.");
      break;
    case Fate::kPlaced:
    // Both fates share the account of the tries and part only at the closing sentence.
    case Fate::kNotPlaced: {
      say("Route: " + route_words(et.route) + ".");
      const std::span<const Try> tries = every_try(run).tries(et);
      // The index runs on across the procedures and is not reset. Tries are stored in the order
      // made, so with two tries of C followed by one of D, C uses 0 and 1 and D begins at 2.
      std::size_t i = 0;
      Named named;
      // Only procedures that were started are told: a route of three with two started shows two
      // headings.
      for (Procedure p : et.route.procedures().first(static_cast<std::size_t>(et.started))) {
        say(std::string(1, procedure_letter(p)) + ", " + procedure_words(p) + ":", 0, 3);
        int shown = 0;
        for (; i < tries.size() && tries[i].procedure == p; ++i) {
          // Passed over before the view is built, since the sentence would be empty anyway.
          if (tries[i].outcome == TryOutcome::kNotAChoice) continue;
          const TryView v = view_of(tries[i], run.result);
          const LinkedText s = try_sentence(w, e, v, named);
          if (s.empty()) continue;
          say(s, 3, 5);
          ++shown;
        }
        // Counts sentences, not tries, so a procedure whose tries were all left out still gets a
        // line under its heading.
        if (shown == 0) {
          say(p == Procedure::kD ? "none of the job choices is a job of the job list."
                                 : "nothing to try.",
              3, 5);
        }
      }
      say("");
      if (et.fate == Fate::kPlaced) {
        const int j = job_of(run, e);
        const int s = shift_of(run, e);
        // The last try made the placement. The fallback keeps back() from being called on an empty
        // list.
        const Procedure by = tries.empty() ? Procedure::kD : tries.back().procedure;
        say(name + " got " + placement_words(d, j, s) + ", through procedure " +
            procedure_letter(by) + ".");
        if (run.trace->ended_by() == e.record) {
          // Positions count from 1, so with 40 employees the one at position 37 leaves 3
          // unexamined.
          const std::size_t after = w.employees().size() - static_cast<std::size_t>(e.position);
          say("That was the last open position: the run ended here, and the " +
              std::to_string(after) + (after == 1 ? " employee" : " employees") + " after " + name +
              " in seniority order were not examined.");
        }
      } else {
        say(name + " got no position: none of the jobs and shifts tried had an opening.");
      }
      break;
    }
  }
  return ps;
}

std::vector<std::string> explanation(const LoadedWorkplace& w, const RunOutcome& run,
                                     const Employee& e) {
  std::vector<std::string> lines;
  for (const ExplainedParagraph& p : explanation_paragraphs(w, run, e)) {
    // plain() drops the marks on people, which have no use in lines of text.
    for (std::string& l : wrapped(p.text.plain(), kTextWidth, p.first, p.rest)) {
      lines.push_back(std::move(l));
    }
  }
  return lines;
}

namespace {

// Writes one flat object per holder, with the shift repeated in each: two holders on one shift and
// one on another give three objects. The caller must have written the key.
void holders_json(JsonWriter& json, const LoadedWorkplace& w, const std::vector<Held>& held) {
  json.begin_array();
  for (const Held& h : held) {
    for (std::int16_t r : h.records) {
      json.begin_object();
      json.key("shift");
      json.number(h.shift);
      if (const Employee* e = w.by_record(r)) {
        employee_json(json, *e);
      } else {
        // An unknown record still appears by its number, so the count of holders stays right.
        json.key("record");
        json.number(r);
      }
      json.end_object();
    }
  }
  json.end_array();
}

}  // namespace

void explanation_json(JsonWriter& json, const LoadedWorkplace& w, const RunOutcome& run,
                      const Employee& e) {
  const DataTables& d = w.data();
  const EmployeeTrace& et = trace_of(run, e);
  json.begin_object();
  // Adds its members to the object just opened, so it must come after begin_object.
  employee_json(json, e);
  json.key("permanent_first");
  json.boolean(run.answers.permfirst);
  json.key("shift_first");
  json.boolean(run.answers.shiftfirst);
  json.key("outcome");
  json.string(fate_code(et.fate));
  json.key("route");
  json.begin_array();
  // The route stays an empty array for employees who were not examined or were passed over, so
  // readers find the key in every case.
  if (et.fate == Fate::kPlaced || et.fate == Fate::kNotPlaced) {
    for (Procedure p : et.route.procedures()) json.string(std::string(1, procedure_letter(p)));
  }
  json.end_array();
  // The procedures of the route taken up before the employee was placed.
  json.key("procedures_taken_up");
  json.number(et.started);
  json.key("tries");
  json.begin_array();
  if (run.trace) {
    for (const Try& t : every_try(run).tries(et)) {
      const TryView v = view_of(t, run.result);
      json.begin_object();
      json.key("procedure");
      json.string(std::string(1, procedure_letter(t.procedure)));
      json.key("job");
      json.number(t.job);
      json.key("job_description");
      json.string(cp437_to_utf8(job_description(d, t.job)));
      json.key("shift");
      // Shift 0 means that the try was not tied to a shift, which null says more plainly than a
      // number.
      if (t.shift == 0) {
        json.null();
      } else {
        json.number(t.shift);
      }
      json.key("outcome");
      json.string(v.code);
      if (t.outcome == TryOutcome::kPlaced) {
        json.key("slot");
        json.number(t.slot);
      }
      // The detail of a try is read as the position of the blank for this outcome only, so the
      // member is left out for others.
      if (t.outcome == TryOutcome::kChoicesEnded) {
        json.key("blank_at");
        json.number(t.detail);
      }
      if (!v.held.empty()) {
        json.key("held_by");
        holders_json(json, w, v.held);
      }
      json.end_object();
    }
  }
  json.end_array();
  json.key("job");
  const int j = job_of(run, e);
  // Without a job the description and shift are missing too, so a reader must test "job" for null
  // first.
  if (j == 0) {
    json.null();
  } else {
    json.number(j);
    json.key("job_description");
    json.string(cp437_to_utf8(job_description(d, j)));
    json.key("shift");
    json.number(shift_of(run, e));
  }
  json.end_object();
}

// Adds to the end of `rows`, so several employees can share one table when only the first call
// asks for the header. Every row must fill the same twelve columns.
void explanation_rows(std::vector<transfer::CsvRow>& rows, const LoadedWorkplace& w,
                      const RunOutcome& run, const Employee& e, bool header) {
  const DataTables& d = w.data();
  if (header) {
    rows.push_back({"seniority", "name", "record", "try", "procedure", "job", "job description",
                    "shift", "shift name", "outcome", "slot", "held by"});
  }
  const EmployeeTrace& et = trace_of(run, e);
  const std::string sen = cp437_to_utf8(seniority_of(e));
  const std::string name = cp437_to_utf8(trimmed(e.fields.emplname));
  const std::string rec = std::to_string(e.record);
  // Those without tries get a single row with the reason as its outcome, so nobody asked for is
  // missing from the table.
  if (et.fate != Fate::kPlaced && et.fate != Fate::kNotPlaced) {
    rows.push_back({sen, name, rec, "", "", "", "", "", "", fate_code(et.fate), "", ""});
    return;
  }
  // Numbers every try from 1, including those the sentences leave out, so the numbers cannot be
  // matched by counting sentences.
  int n = 0;
  for (const Try& t : every_try(run).tries(et)) {
    const TryView v = view_of(t, run.result);
    std::string held;
    // The shift is repeated for each holder, as in "Days: A (seniority 1); Days: B (seniority 2)",
    // so every entry in the cell can be read alone.
    for (const Held& h : v.held) {
      for (std::int16_t r : h.records) {
        const Employee* x = w.by_record(r);
        if (!held.empty()) held += "; ";
        held += shift_words(h.shift) + ": " + (x ? person(*x) : "record " + std::to_string(r));
      }
    }
    rows.push_back(
        {sen, name, rec, std::to_string(++n), std::string(1, procedure_letter(t.procedure)),
         t.outcome == TryOutcome::kChoicesEnded ? "" : std::to_string(t.job),
         cp437_to_utf8(job_description(d, t.job)), t.shift == 0 ? "" : std::to_string(t.shift),
         t.shift == 0 ? "" : shift_words(t.shift), v.code,
         t.outcome == TryOutcome::kPlaced ? std::to_string(t.slot) : "", cp437_to_utf8(held)});
  }
  // A placed employee's last try already shows the result. One without a position needs this
  // closing row, which has no try number and is the only row when nothing was tried.
  if (et.fate == Fate::kNotPlaced) {
    rows.push_back({sen, name, rec, "", "", "", "", "", "", "not placed", "", ""});
  }
}

}  // namespace crew::explain
