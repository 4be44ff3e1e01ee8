/*
 * Turns one employee's trace of a run into the short paragraphs of the page, and holds the legend
 * for the phrases they use. page_explanation starts with the record's own line; for an employee
 * for whom no position was looked for, one sentence with the reason follows and it returns.
 * Otherwise it goes through the procedures started and, in a single forward pass, the tries under
 * each. line_of turns a try into a finding with a joining key, neighbours with the same key and
 * shift are merged, and line_text makes the sentence. The phrases in line_of and those in the
 * legend are separate strings, so a change to one has to be made in both.
 */
#include "explain/page_explanation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "data/employee_file.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "explain/try_view.h"

namespace crew::explain {

namespace {

// The size is written out: an entry more than 13 does not compile, and an entry fewer leaves a
// blank one at the end of the legend.
constexpr std::array<LegendEntry, 13> kLegend = {{
    {"Procedure A", "the permanent job on the first open shift of Days, Swing, Grave and Relief."},
    {"Procedure B", "the permanent job on the preferred shifts, in their order."},
    {"Procedure C",
     "the preferred shifts in their order, each over the job choices in theirs, up to the "
     "first blank."},
    {"Procedure D",
     "the best-paid job among the job choices that has an opening (all of them, those after "
     "a blank too), on the first open shift of Days, Swing, Grave and Relief."},
    {"after a blank",
     "the job choices after a blank in the record, which procedure D alone finds."},
    {"open, and given", "the position was open, and the employee took it, in the slot named."},
    {"no position",
     "the work force has no position of the job on that shift (of a job tried "
     "without a shift: on any shift)."},
    {"all held",
     "every position of the job on that shift (without a shift: on every shift) was already "
     "held by a more senior employee; the job's table in the placements names them."},
    {"next position held",
     "the next position of the job was still held, which counts as no "
     "opening."},
    {"passed over",
     "procedure C passes over a job of which nothing is open on Days, Swing and Grave "
     "together: there is no position of it there, or all of them were held (Relief open: its "
     "open Relief positions do not count in this test)."},
    {"choices end",
     "procedure C tries the job choices only up to the first blank; those after "
     "it count in procedure D alone."},
    {"no such shift", "a preferred shift above 4: the shifts are 1 Days to 4 Relief."},
    {"no such job", "jobs are numbered 1 to 100."},
}};

// One line of tries: the jobs tried, in order, on one shift (0: the job as a
// whole), with the same finding.
struct Line {
  int shift = 0;
  LinkedText jobs;
  LinkedText finding;
  std::string key;  // lines of the same key join; empty: a line of its own
};

// Job 0 and numbers above the job count have no table on the page, so a link to one would lead
// nowhere; callers name the holders instead.
bool has_table(const DataTables& d, int j) { return j >= 1 && j <= d.jobtable.jobcount; }

// "12", or "12" linked to the job's table when its holders are what the
// finding refers to.
LinkedText job_number(const DataTables& d, int j, bool held) {
  const std::string n = std::to_string(j);
  return held && has_table(d, j) ? LinkedText::job_table(n, static_cast<std::int16_t>(j))
                                 : LinkedText(n);
}

// Every holder of the positions a try found held, for a job without a table.
LinkedText holders_named(const LoadedWorkplace& w, const TryView& v) {
  // Each shift starts with "; ", so the result can be put straight behind a finding, as in "all
  // held; Days: " and the names. With nothing held it is empty and the finding stays as it was.
  LinkedText out;
  for (const Held& h : v.held) {
    out += "; " + shift_words(h.shift) + ": ";
    for (std::size_t i = 0; i < h.records.size(); ++i) {
      if (i > 0) out += ", ";
      // A record number that leads to no employee is still told, as "record" and the number, so no
      // holder drops out of the list.
      const Employee* e = w.by_record(h.records[i]);
      out += e ? LinkedText::person(person(*e), e->record)
               : LinkedText("record " + std::to_string(h.records[i]));
    }
  }
  return out;
}

// The line of one try, or nullopt for a try the explanation leaves out: a
// job procedure D passes over because it is not among the job choices, and a
// blank that only ends the padding of the job choices.
std::optional<Line> line_of(const LoadedWorkplace& w, const Employee& e, const Try& t,
                            const RunOutcome& run) {
  const DataTables& d = w.data();
  // Tested before view_of, so that no view is made for a try that gives no line.
  if (t.outcome == TryOutcome::kNotAChoice) return std::nullopt;
  const TryView v = view_of(t, run.result);
  Line l;
  l.shift = t.shift;
  // Sets the line for a job whose positions were held. With a table the job number links to it and
  // the words serve as the key, so that neighbours can join. Without one the holders are written
  // into the finding; they belong to this job alone, so the key stays empty and the line is kept
  // apart.
  auto held = [&](const std::string& words) {
    l.jobs = job_number(d, t.job, true);
    l.finding = LinkedText(words);
    if (has_table(d, t.job)) {
      l.key = words;
    } else {
      l.finding += holders_named(w, v);
    }
  };
  switch (t.outcome) {
    case TryOutcome::kPlaced:
      // The key stays empty: the slot belongs to this one job, so the line must not join another.
      l.jobs = job_number(d, t.job, false);
      l.finding = LinkedText("open, and given, in slot " + std::to_string(t.slot));
      return l;
    case TryOutcome::kNoneOpen:
      // "All held" promises holders to look up, so a view that lists none is told as "no position"
      // even if it counts positions.
      if (v.positions == 0 || v.held.empty()) {
        l.jobs = job_number(d, t.job, false);
        l.finding = LinkedText("no position");
        l.key = "no position";
      } else {
        held("all held");
      }
      return l;
    case TryOutcome::kSlotTaken:
      l.jobs = job_number(d, t.job, false);
      l.finding = LinkedText("next position held");
      l.key = "next position held";
      return l;
    case TryOutcome::kNotAShift:
      l.jobs = job_number(d, t.job, false);
      l.finding = LinkedText("no such shift");
      l.key = "no such shift";
      return l;
    case TryOutcome::kNotAJob:
      l.jobs = job_number(d, t.job, false);
      l.finding = LinkedText("no such job");
      l.key = "no such job";
      return l;
    case TryOutcome::kNothingOpen: {
      if (t.procedure == Procedure::kC) {
        // The suffix becomes part of the key below, so a job with Relief open does not join a
        // neighbour without it, though both were passed over.
        const std::string relief = v.relief_open ? " (Relief open)" : "";
        if (v.positions == 0) {
          l.jobs = job_number(d, t.job, false);
          l.finding = LinkedText("passed over, no position there" + relief);
          l.key = l.finding.plain();
        } else {
          held("passed over, all held there" + relief);
        }
        return l;
      }
      // Outside procedure C the finding is about the job as a whole. A job that is not among the
      // choices is dropped here, as kNotAChoice is above.
      if (!among_choices(e.fields, t.job)) return std::nullopt;
      // With the shift cleared, line_text names none, and neighbouring jobs join whatever shift
      // their tries carried.
      l.shift = 0;
      if (v.positions == 0) {
        l.jobs = job_number(d, t.job, false);
        l.finding = LinkedText("no position");
        l.key = "no position";
      } else {
        held("all held");
      }
      return l;
    }
    case TryOutcome::kNotAChoice:
      return std::nullopt;
    case TryOutcome::kChoicesEnded: {
      bool after = false;
      // Looks for a choice from index `detail` on. With the choices "AB C" and a detail of 3,
      // index 3 holds "C", so the line is kept; with blanks alone from there on it is left out.
      // The max keeps a negative detail from turning into a huge index when it is converted to an
      // unsigned type.
      for (std::size_t i = static_cast<std::size_t>(std::max<int>(t.detail, 0));
           i < e.fields.jobchoices.size(); ++i) {
        after = after || e.fields.jobchoices[i] != ' ';
      }
      if (!after) return std::nullopt;
      l.finding = LinkedText("choices end at the blank in position " + std::to_string(t.detail));
      return l;
    }
  }
  // Each case above returns, so this is reached only by a value outside the enumeration.
  return std::nullopt;
}

// Jobs "4, 6" on shift 1 with the finding "all held" give "4, 6 on Days: all held." Without jobs
// the shift opens the sentence, with no " on " before it.
LinkedText line_text(const Line& l) {
  LinkedText out = l.jobs;
  if (l.shift != 0) out += (out.empty() ? "" : " on ") + shift_words(l.shift);
  return out + ": " + l.finding + ".";
}

// What the record asks for, the jobs of the job choices by number: "Permanent
// job: none. Preferred shifts: Days and Grave. Job choices: 4, 6; after a
// blank: 9."
std::string record_asks(const LoadedWorkplace& w, const Employee& e) {
  const int pj = permanent_job(e.fields);
  std::string s =
      "Permanent job: " + (pj == 0 ? std::string("none") : job_words(w.data(), pj)) + ". ";
  std::vector<std::string> shifts;
  for (int sh : preferred_shifts(e.fields)) shifts.push_back(shift_words(sh));
  s += "Preferred shifts: " + (shifts.empty() ? std::string("none") : listed(shifts)) + ". ";
  auto numbers = [](const std::vector<int>& jobs) {
    std::string out;
    for (int j : jobs) out += (out.empty() ? "" : ", ") + std::to_string(j);
    return out;
  };
  const std::vector<int> choices = ordered_choices(e.fields);
  s += "Job choices: " + (choices.empty() ? std::string("none") : numbers(choices));
  std::vector<int> later;
  // Starts one past the blank that ended the ordered choices: with two choices at indexes 0 and 1,
  // the blank is at 2 and the search begins at 3. When the choices fill the whole field the start
  // lies beyond its end and the loop does not run.
  for (std::size_t i = choices.size() + 1; i < e.fields.jobchoices.size(); ++i) {
    const int j = job_choice_number(e.fields.jobchoices[i]);
    // A character that gives job number 0 names no job and is skipped, so several blanks in a row
    // add nothing to the list.
    if (j != 0) later.push_back(j);
  }
  if (!later.empty()) s += "; after a blank: " + numbers(later);
  return s + ".";
}

// An employee number that is blank after trimming is left out together with its words, so the line
// never shows an empty number.
std::string ordinal_place(const LoadedWorkplace& w, const Employee& e) {
  const std::string number = trimmed(e.fields.emplnumber);
  return "Record " + std::to_string(e.record) +
         (number.empty() ? std::string() : ", employee number " + number) + ": " +
         ordinal(e.position) + " of " + std::to_string(w.employees().size()) +
         " in seniority order.";
}

}  // namespace

std::span<const LegendEntry> page_explanation_legend() { return kLegend; }

std::vector<ExplainedParagraph> page_explanation(const LoadedWorkplace& w, const RunOutcome& run,
                                                 const Employee& e) {
  const DataTables& d = w.data();
  const EmployeeTrace& et = trace_of(run, e);
  std::vector<ExplainedParagraph> ps;
  // Adding the text to an empty LinkedText lets callers pass plain strings and linked text alike.
  // `first` stays 0 for a paragraph of its own and is 3 for the items under a procedure.
  auto say = [&ps](const auto& text, int first = 0) {
    ps.push_back({LinkedText() + text, first, 0});
  };
  say(ordinal_place(w, e) + " " + record_asks(w, e));

  switch (et.fate) {
    case Fate::kNotReached: {
      // The person who ended the run is named if the trace and the record are there; otherwise the
      // sentence falls back to general words.
      const Employee* last = run.trace ? w.by_record(run.trace->ended_by()) : nullptr;
      say("Not examined: the run had ended early, when " +
          (last ? LinkedText::person(person(*last), last->record)
                : LinkedText("a more senior employee")) +
          " filled the last open position.");
      return ps;
    }
    case Fate::kNotActive:
      say(
          std::string("Passed over before any position was looked for: the seniority is below 1, "
                      "which marks an employee who is not active."));
      return ps;
    case Fate::kReservedJob:
      say("Passed over before any position was looked for: the permanent job " +
          job_words(d, permanent_job(e.fields)) +
          " is one of the reserved jobs 1, 2 and 3, whose holders are never scheduled.");
      return ps;
    case Fate::kPlaced:
    case Fate::kNotPlaced:
      break;
  }

  std::string route = "Route: ";
  const auto steps = et.route.procedures();
  // The last step gets ", then " and those between get ", ": the steps A, C and D read "Route: A,
  // C, then D." A single step has no separator.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) route += i + 1 == steps.size() ? ", then " : ", ";
    route += procedure_letter(steps[i]);
  }
  say(route + ".");
  const std::span<const Try> tries = run.trace->tries(et);
  // Declared outside the loop over the procedures, as the tries lie in the order the procedures
  // were taken up: each procedure goes on where the one before it stopped. Setting it back to 0
  // for each would make a later procedure stop at once on the first one's tries.
  std::size_t i = 0;
  // The route may hold procedures the employee never came to, because an earlier one gave a
  // position; only those started get a heading.
  for (Procedure p : steps.first(static_cast<std::size_t>(et.started))) {
    say("Procedure " + std::string(1, procedure_letter(p)) + ":");
    std::vector<Line> lines;
    for (; i < tries.size() && tries[i].procedure == p; ++i) {
      std::optional<Line> l = line_of(w, e, tries[i], run);
      if (!l) continue;
      // Only the line just before is compared, which keeps the order of the tries. Jobs 4 and 6,
      // both all held on Days, become one line, while the same finding on Swing starts a new one.
      // A try that line_of leaves out does not part its neighbours, as it never enters `lines`.
      if (!lines.empty() && !l->key.empty() && lines.back().key == l->key &&
          lines.back().shift == l->shift) {
        lines.back().jobs += ", ";
        lines.back().jobs += l->jobs;
        continue;
      }
      lines.push_back(std::move(*l));
    }
    // Empty when the procedure had no tries or line_of left all of them out; the heading then
    // still gets one item under it.
    if (lines.empty()) {
      say(std::string(p == Procedure::kD ? "none of the job choices is a job of the job list."
                                         : "nothing to try."),
          3);
    }
    for (const Line& l : lines) say(line_text(l), 3);
  }
  if (et.fate == Fate::kPlaced) {
    // The try that gave the position is the employee's last, so its procedure is the one to name.
    const Procedure by = tries.empty() ? Procedure::kD : tries.back().procedure;
    say("Got " + placement_words(d, job_of(run, e), shift_of(run, e)) + ", through procedure " +
        procedure_letter(by) + ".");
    if (run.trace->ended_by() == e.record) {
      // Everyone behind this employee in seniority order was left unexamined: position 38 of 40
      // leaves 2.
      const std::size_t after = w.employees().size() - static_cast<std::size_t>(e.position);
      say("That was the last open position: the run ended here, and the " + std::to_string(after) +
          (after == 1 ? " employee" : " employees") +
          " after in seniority order were not examined.");
    }
  } else {
    say(std::string("Got no position: none of the jobs and shifts tried had an opening."));
  }
  return ps;
}

}  // namespace crew::explain
