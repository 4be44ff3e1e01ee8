/*
 * Compares a run with an earlier posted one and tells, employee by employee, what changed and why.
 * changes_since_posting finds the posting, loads the workplace from the bytes kept of it and makes
 * both runs. run_changes pairs the employees of the two, sorts those whose job or shift differs,
 * and gathers the changed positions and data edits into a RunChanges, which write_changes puts out
 * as text, CSV or JSON. Text in a RunChanges is in code page 437, apart from the posting's own
 * entry, which stays UTF-8, so the CSV and JSON writers convert on the way out.
 */
#include "explain/run_changes.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "data/field_changes.h"
#include "explain/json_writer.h"
#include "explain/run_words.h"
#include "platform/utf8_text.h"
#include "transfer/csv_io.h"

namespace crew::explain {

namespace {

// UTF-8 text of the history in the code page of the reports; a character
// without a code there is '?'.
std::string cp437_of(const std::string& utf8) {
  Cp437Text t = utf8_to_cp437(utf8);
  if (!t.fault) return t.bytes;
  std::string out;
  // The fallback keeps ASCII only. Bytes 0x80 to 0xBF continue a character and are skipped, so the
  // two bytes C3 A9 give one question mark, at the first of them.
  for (unsigned char ch : utf8) {
    if (ch < 128)
      out += static_cast<char>(ch);
    else if ((ch & 0xc0) != 0x80)
      out += '?';
  }
  return out;
}

std::string u8(const std::string& cp437) { return cp437_to_utf8(cp437); }

// Cuts the stamp by position: characters 0 to 9 and 11 to 15 are kept with a space between, so
// 2027-01-03T14:05:09 becomes 2027-01-03 14:05. A shorter stamp is returned whole, because substr
// throws when it starts beyond the end.
std::string when_of(const HistoryEntry& e) {
  if (e.time.size() < 16) return e.time;
  return e.time.substr(0, 10) + " " + e.time.substr(11, 5);
}

// Who an employee is, whatever record number or seniority: the name and the
// employee number as stored, without their padding.
std::string identity(const Employee& e) {
  // The \x01 keeps different pairs apart: name "AB" with number "1" and name "A" with number "B1"
  // would otherwise give the same identity.
  return trimmed(e.fields.emplname) + '\x01' + trimmed(e.fields.emplnumber);
}

// The key the history names the employee's record by.
std::string history_key(const Employee& e) {
  // Built in UTF-8, as the history holds its texts. record_changes_of converts it to code page 437
  // before comparing, just as the keys of the entries were converted.
  return employee_key(u8(trimmed(e.fields.seniority)), u8(trimmed(e.fields.emplname)));
}

std::string place_words(const DataTables& d, int j, int s) {
  return j == 0 ? std::string("no work") : placement_words(d, j, s);
}

// The people named, at most three, the rest counted.
std::string some_people(const LoadedWorkplace& w, const std::vector<std::int16_t>& records) {
  std::vector<std::string> names;
  // Five records give three names and "2 more". A record the workplace does not find is told by
  // its number.
  for (std::size_t i = 0; i < records.size() && i < 3; ++i) {
    const Employee* e = w.by_record(records[i]);
    names.push_back(e ? person(*e) : "record " + std::to_string(records[i]));
  }
  if (records.size() > 3) names.push_back(std::to_string(records.size() - 3) + " more");
  return listed(names);
}

// Why the employee is no longer where the posted run put them, from the
// newer run: the position is gone, others hold it, or the employee was
// placed before the rules came to it. Empty when the newer run tells nothing.
std::string why_not_there(const LoadedWorkplace& w, const RunOutcome& run, const Employee& e,
                          int oj, int os) {
  // The checks below go from the position itself to the order of the rules, and the first that
  // holds is the only cause told. The job and shift come from the older run, so they are checked
  // for range before they index the newer run's tables.
  const DataTables& d = w.data();
  const std::string old_place = placement_words(d, oj, os);
  if (!SchedulingTables::has_job(oj) || !SchedulingTables::has_shift(os) ||
      run.result.counted.opentable(os, oj) == 0) {
    return "the work force no longer has a position of " + old_place;
  }
  // From what became of each employee alone (the run need not keep every
  // try): a position held in full was held by others; one with an opening
  // came after the place the employee was given.
  if (!among_choices(e.fields, oj) && permanent_job(e.fields) != oj) {
    return job_words(d, oj) + " is no longer among the employee's jobs";
  }
  // Only the others count, so the employee's own record is left out. With 2 positions and 2 others
  // in them the place was full; with 1 other it still had an opening, and the cause lies
  // elsewhere.
  std::vector<std::int16_t> held;
  for (std::int16_t r : holders(run.result, os, oj)) {
    if (r != e.record) held.push_back(r);
  }
  if (!held.empty() && static_cast<int>(held.size()) >= run.result.counted.opentable(os, oj)) {
    return old_place + " was held by " + some_people(w, held);
  }
  // Nothing is added for an employee without work, since reason_of has already told why in its
  // first clause.
  if (trace_of(run, e).fate != Fate::kPlaced) return {};
  return "the rules try it before " + old_place;
}

// Why the posted run did not give the employee the place the newer run
// gives: it had no such position, or others held it. Empty when it tells
// nothing.
std::string held_then(const LoadedWorkplace& old_w, const RunOutcome& old_run,
                      const Employee& old_e, int nj, int ns) {
  // The counterpart of why_not_there: here the place is the newer run's and the tables are the
  // posting's, so the range checks again come before the lookup.
  if (!SchedulingTables::has_job(nj) || !SchedulingTables::has_shift(ns)) return {};
  if (old_run.result.counted.opentable(ns, nj) == 0) {
    return "the posting's work force had no position of it";
  }
  std::vector<std::int16_t> held;
  for (std::int16_t r : holders(old_run.result, ns, nj)) {
    if (r != old_e.record) held.push_back(r);
  }
  // With an opening left beside the others, they are not what kept the employee out, and nothing
  // is said.
  if (static_cast<int>(held.size()) < old_run.result.counted.opentable(ns, nj)) return {};
  return "in the posting it was held by " + some_people(old_w, held);
}

// Takes the letter of the last try kept for the employee, or D when none is kept. REQUIRES: the
// run was traced.
std::string procedure_of(const RunOutcome& run, const Employee& e) {
  const std::span<const Try> tries = run.trace->tries(trace_of(run, e));
  return tries.empty() ? std::string("D")
                       : std::string(1, procedure_letter(tries.back().procedure));
}

// `old_traced`: the posted run with its trace, made when first asked for.
std::string reason_of(const LoadedWorkplace* old_w, const RunOutcome& old_run,
                      const std::function<const RunOutcome&()>& old_traced, const Employee* old_e,
                      const LoadedWorkplace& w, const RunOutcome& run, const Employee* e,
                      bool record_changed) {
  // The sentence grows by clauses joined with semicolons: what the newer run did, why the old
  // place was lost, why the new one was not given in the posting, and what differs in the employee
  // file. The period is added once, at the end, so no clause may bring its own.
  std::string s;
  if (e == nullptr) {
    s = "No longer in the employee file";
  } else if (job_of(run, *e) != 0) {
    s = "Got " + placement_words(w.data(), job_of(run, *e), shift_of(run, *e)) +
        " through procedure " + procedure_of(run, *e);
  } else {
    s = "No work: " + without_work_words(w.data(), run, *e);
  }
  // Only an employee present in both files who had work in the posting has an old place to account
  // for.
  if (e != nullptr && old_e != nullptr && job_of(old_run, *old_e) != 0) {
    const std::string why =
        why_not_there(w, run, *e, job_of(old_run, *old_e), shift_of(old_run, *old_e));
    if (!why.empty()) s += "; " + why;
  }
  if (e != nullptr && old_e != nullptr && job_of(run, *e) != 0 && old_w != nullptr) {
    const std::string then = held_then(*old_w, old_run, *old_e, job_of(run, *e), shift_of(run, *e));
    if (!then.empty()) s += "; " + then;
  }
  if (old_e == nullptr) {
    s += "; new in the employee file since the posting";
  } else if (e != nullptr && job_of(old_run, *old_e) == 0 && old_w != nullptr) {
    s += "; in the posting: " + without_work_words(old_w->data(), old_traced(), *old_e);
  }
  if (record_changed && old_e != nullptr && e != nullptr) {
    s += "; the employee's own record changed since";
  }
  return s + ".";
}

// The place of a group in the listing: the job's place in the job order,
// then the shift (Days to Relief, then None); without work last.
long group_rank(const DataTables& d, int j, int s) {
  if (j == 0) return 1L << 30;
  long p = 1000;
  for (int i = 1; i <= d.jobtable.jobcount; ++i) {
    if (d.joborder.at(i) == j) {
      p = i;
      break;
    }
  }
  // Ten ranks to a job leave room for its shifts, and shift 0 counts as 5 to follow shifts 1 to 4.
  // The second job in the order ranks 23 on shift 3 and 25 on shift 0; a job missing from the
  // order gets 1000 and so starts at 10001.
  return p * 10 + (s == 0 ? 5 : s);
}

// The sign turns to minus only below half a cent, so that -0.004 prints as +$0.00 and not as
// -$0.00, while -1.5 prints as -$1.50.
std::string money_change(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s$%.2f", v < -0.005 ? "-" : "+", v < 0 ? -v : v);
  return buf;
}

std::string plural(int n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

}  // namespace

// REQUIRES: `run` was traced, since the reasons read its trace; `old_run` need not be. Each run
// must come with the workplace it was made on, because its record and job numbers are looked up
// there.
RunChanges run_changes(const LoadedWorkplace& old_w, const RunOutcome& old_run,
                       const LoadedWorkplace& w, const RunOutcome& run, const Posting& posting) {
  RunChanges c;
  c.posting = posting.entry;
  c.old_answers = old_run.answers;
  // Only the reason of an employee newly placed needs the posted run's trace
  // (why there was no work then): it is made once, when first needed.
  std::optional<RunOutcome> made;
  // The return type is written out because the lambda would otherwise return a copy, and the
  // std::function would hand out a reference to a temporary. What it refers to, `old_run` or
  // `made`, lives until this function ends.
  const std::function<const RunOutcome&()> old_traced = [&]() -> const RunOutcome& {
    if (old_run.trace) return old_run;
    if (!made) made = old_w.run(old_run.answers, true, TraceDepth::kOutcomes);
    return *made;
  };
  c.new_answers = run.answers;
  c.old_counts = counts_by_shift(old_run.result);
  c.new_counts = counts_by_shift(run.result);
  c.old_cost = filled_cost(old_w.data(), old_run.result);
  c.new_cost = filled_cost(w.data(), run.result);

  // The edits between the runs; an entry whose save did not reach its file
  // changed nothing.
  std::vector<std::int64_t> not_made;
  // The withdrawn entries are gathered in a pass of their own, since a "save not made" entry can
  // follow the one it names: if entry 21 names entry 20, a single pass would already have listed
  // 20.
  for (const HistoryEntry& e : posting.since) {
    if (e.cause == "save not made") {
      auto it = e.facts.find("entry");
      if (it != e.facts.end()) not_made.push_back(std::atoll(it->second.c_str()));
    }
  }
  for (const HistoryEntry& e : posting.since) {
    if (e.file.empty() || e.cause == "first state") continue;
    if (std::find(not_made.begin(), not_made.end(), e.seq) != not_made.end()) continue;
    // An entry gives one row for each field it changed, so the rows of one save share its number,
    // time and author.
    for (const FieldChange& f : e.changes) {
      c.data.push_back({e.seq, when_of(e), cp437_of(author_words(e)), cp437_of(e.file),
                        cp437_of(f.key), cp437_of(f.field), cp437_of(f.old_value),
                        cp437_of(f.new_value)});
    }
  }
  // The key holds seniority and name, so an edit of either gives the employee another key.
  // Searching under both the older and the newer key finds edits made on either side of such a
  // change. One of the pointers may be null.
  auto record_changes_of = [&c](const Employee* a, const Employee* b) {
    std::vector<DataChange> out;
    std::vector<std::string> keys;
    for (const Employee* e : {a, b}) {
      if (e) keys.push_back(cp437_of(history_key(*e)));
    }
    for (const DataChange& d : c.data) {
      if (d.file == "EMPLFILE.INF" && std::find(keys.begin(), keys.end(), d.key) != keys.end()) {
        out.push_back(d);
      }
    }
    return out;
  };

  // Employees paired as who they are: the k-th of a name and number in the
  // older run with the k-th in the newer.
  // Mostly an employee keeps the record: those pair at once, and only the
  // others are paired by name and number.
  std::vector<const Employee*> pair_of(w.employees().size(), nullptr);
  // One longer than kMaxRecords, so that a record number is its own index; index 0 stays unused.
  std::vector<bool> paired(static_cast<std::size_t>(SchedulingTables::kMaxRecords) + 1, false);
  for (const Employee& e : w.employees()) {
    // The same record number is not enough, because the record may hold somebody else by now: name
    // and employee number must match too, exactly as stored.
    const Employee* o = old_w.by_record(e.record);
    if (o != nullptr && o->fields.emplname == e.fields.emplname &&
        o->fields.emplnumber == e.fields.emplnumber) {
      // Positions count from 1, the vector from 0.
      pair_of[static_cast<std::size_t>(e.position - 1)] = o;
      paired[static_cast<std::size_t>(o->record)] = true;
    }
  }
  // The employees of the older run still without a partner. Each identity has a list, in the older
  // file's order, so that two people with the same name and number are both kept.
  std::map<std::string, std::vector<const Employee*>> older;
  for (const Employee& e : old_w.employees()) {
    // The range is tested first because the record number is used as an index; one outside it goes
    // straight to the pairing by identity.
    const bool in_range = e.record >= 1 && e.record <= SchedulingTables::kMaxRecords;
    if (!in_range || !paired[static_cast<std::size_t>(e.record)]) {
      older[identity(e)].push_back(&e);
    }
  }
  std::map<std::string, std::size_t> used;
  // The rank and position serve only the sort below and are dropped once the changes are in order.
  struct Ranked {
    long rank;
    int position;
    EmployeeChange change;
  };
  std::vector<Ranked> found;
  // Either pointer may be null, and that side then counts as job 0 and shift 0. Somebody new in
  // the file who got job 3 is thus newly placed, and somebody who had job 3 and left the file is
  // now without work.
  auto add = [&](const Employee* o, const Employee* n) {
    const int oj = o ? job_of(old_run, *o) : 0;
    const int os = o ? shift_of(old_run, *o) : 0;
    const int nj = n ? job_of(run, *n) : 0;
    const int ns = n ? shift_of(run, *n) : 0;
    // Numbers are compared, not words, so a job that was merely renamed between the runs is no
    // move.
    if (oj == nj && os == ns) return;
    EmployeeChange ch;
    ch.kind = oj == 0   ? ChangeKind::kNewlyPlaced
              : nj == 0 ? ChangeKind::kNowWithoutWork
                        : ChangeKind::kMoved;
    const Employee& who = n ? *n : *o;
    ch.seniority = seniority_of(who);
    ch.name = name_of(who);
    ch.old_job = oj;
    ch.old_shift = os;
    ch.new_job = nj;
    ch.new_shift = ns;
    // Each place is worded from its own workplace, since the same job number can have another name
    // in the other.
    ch.old_place = o ? place_words(old_w.data(), oj, os) : "not in the employee file";
    ch.new_place = n ? place_words(w.data(), nj, ns) : "not in the employee file";
    ch.record = record_changes_of(o, n);
    // Must come after ch.record is filled, because the last argument asks whether it is empty.
    ch.reason = reason_of(&old_w, old_run, old_traced, o, w, run, n, !ch.record.empty());
    // An employee gone from the file has no position in the newer run; 1 << 20 puts such people
    // behind the others without work.
    found.push_back({group_rank(w.data(), nj, ns), n ? n->position : 1 << 20, std::move(ch)});
  };
  for (const Employee& e : w.employees()) {
    const Employee* o = pair_of[static_cast<std::size_t>(e.position - 1)];
    if (o == nullptr) {
      const std::string id = identity(e);
      // Counts how many of this identity's list are taken. With two left in the older run, the
      // first newer one gets index 0 and the second index 1; a third finds k = 2, past the end,
      // and is treated as new.
      std::size_t& k = used[id];
      auto it = older.find(id);
      o = it != older.end() && k < it->second.size() ? it->second[k] : nullptr;
      if (o) ++k;
    }
    add(o, &e);
  }
  // Whoever was not taken above is gone from the employee file. used[id] is the index of the first
  // of them, and 0 when nobody of that identity was looked for.
  for (const auto& [id, list] : older) {
    for (std::size_t k = used[id]; k < list.size(); ++k) add(list[k], nullptr);
  }
  // Those gone from the file share one rank and position, and the stable sort leaves them in the
  // order of `older`, by name and then number.
  std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.position < b.position;
  });
  for (Ranked& r : found) c.employees.push_back(std::move(r.change));

  // The jobs and shifts whose positions or filling changed.
  std::vector<std::pair<long, SlotChange>> slots;
  for (int j = 1; j <= SchedulingTables::kMaxJob; ++j) {
    for (int s = 0; s <= SchedulingTables::kMaxShift; ++s) {
      SlotChange sc{
          j, s, {}, old_run.result.counted.opentable(s, j), 0, run.result.counted.opentable(s, j),
          0};
      // `counted` has the positions the run began with and `tables` the openings it left, so 5
      // positions with 2 still open make 3 filled.
      sc.old_filled = sc.old_positions - old_run.result.tables.opentable(s, j);
      sc.new_filled = sc.new_positions - run.result.tables.opentable(s, j);
      // Positions and filling are compared separately: going from 3 of 3 to 3 of 4 is listed
      // although the number filled is the same.
      if (sc.old_positions == sc.new_positions && sc.old_filled == sc.new_filled) continue;
      // The name comes from the newer workplace, even for a job that had positions only in the
      // posting.
      sc.job_name = job_words(w.data(), j);
      slots.emplace_back(group_rank(w.data(), j, s), sc);
    }
  }
  std::stable_sort(slots.begin(), slots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [rank, sc] : slots) c.slots.push_back(sc);
  return c;
}

std::string RunChanges::summary() const {
  int moved = 0;
  int placed = 0;
  int without = 0;
  // The conditional yields one of the three counters itself, not its value, and the ++ after the
  // parentheses raises that one.
  for (const EmployeeChange& e : employees) {
    (e.kind == ChangeKind::kMoved         ? moved
     : e.kind == ChangeKind::kNewlyPlaced ? placed
                                          : without)++;
  }
  std::vector<std::string> shifts;
  // Shift 0 comes last, as it does in the ranks of group_rank.
  for (int s : {1, 2, 3, 4, 0}) {
    const int d = new_counts[static_cast<std::size_t>(s)].filled -
                  old_counts[static_cast<std::size_t>(s)].filled;
    if (d == 0) continue;
    // The word "filled" stands only at the first shift told, so the list reads like "+2 filled"
    // and then plain "-1". The minus sign comes from to_string; only the plus has to be added.
    shifts.push_back(shift_words(s) + " " + (d > 0 ? "+" : "") + std::to_string(d) +
                     (shifts.empty() ? " filled" : ""));
  }
  const double cost = new_cost - old_cost;
  // The cost is tested too because it is figured from each run's own data and can differ with
  // everybody in place. It is a double, so anything within half a cent of zero counts as equal.
  if (employees.empty() && shifts.empty() && cost > -0.005 && cost < 0.005) {
    return "Nothing changed: every employee has the job and shift of the posting.";
  }
  std::string s = plural(moved, "employee", "employees") + " moved, " + std::to_string(placed) +
                  " newly placed, " + std::to_string(without) + " now without work";
  if (!shifts.empty()) {
    s += "; ";
    for (std::size_t i = 0; i < shifts.size(); ++i) s += (i ? ", " : "") + shifts[i];
  }
  return s + "; hourly cost " + money_change(cost);
}

namespace {

// There is no default case, so a compiler can warn when a new kind is left out; the return after
// the switch covers a value outside the enumeration.
const char* kind_words(ChangeKind k) {
  switch (k) {
    case ChangeKind::kMoved:
      return "moved";
    case ChangeKind::kNewlyPlaced:
      return "newly placed";
    case ChangeKind::kNowWithoutWork:
      return "now without work";
  }
  return "";
}

// An empty value on either side is shown as "(none)", so a field filled in for the first time
// reads "(none) -> 5".
std::string data_line(const DataChange& d) {
  return "entry " + std::to_string(d.entry) + ", " + d.when + ", " + d.who + ": " + d.file + " " +
         d.key + ", " + d.field + ": " + (d.old_value.empty() ? "(none)" : d.old_value) + " -> " +
         (d.new_value.empty() ? "(none)" : d.new_value);
}

// Uses the job number and not new_place, which would split those without work into "no work" and
// "not in the employee file".
std::string group_heading(const EmployeeChange& e) {
  return e.new_job == 0 ? std::string("Without work") : e.new_place;
}

}  // namespace

std::vector<std::string> changes_lines(const RunChanges& c) {
  std::vector<std::string> lines;
  auto say = [&lines](const std::string& text, int first, int rest) {
    for (std::string& l : wrapped(text, kTextWidth, first, rest)) lines.push_back(std::move(l));
  };
  say("Changes since the posting: " + cp437_of(posting_words(c.posting)), 0, 2);
  say(std::string("Answers: priority to the PERMANENT job ") + yes_no(c.new_answers.permfirst) +
          ", priority to SHIFT PREFERENCE " + yes_no(c.new_answers.shiftfirst) +
          (c.new_answers == c.old_answers
               ? std::string(", as posted")
               : std::string(" (posted with ") + yes_no(c.old_answers.permfirst) + " and " +
                     yes_no(c.old_answers.shiftfirst) + ")"),
      0, 2);
  lines.push_back("");
  // The sentence for no change ends with its own period and the counted form does not, hence the
  // test.
  say(c.summary() + (c.summary().ends_with(".") ? "" : "."), 0, 2);

  // A heading is written when it differs from the one before. This relies on the employees being
  // sorted by group; in another order the same heading would come up again and again.
  std::string group;
  for (const EmployeeChange& e : c.employees) {
    const std::string g = group_heading(e);
    if (g != group) {
      lines.push_back("");
      lines.push_back(g);
      group = g;
    }
    // The 9 is the indent of 2, the seniority padded to 5 and two spaces, so that wrapped lines
    // and the reason below start under the name.
    say(padded(e.seniority, 5, true) + "  " + e.name + ": " + e.old_place + " -> " + e.new_place +
            " (" + kind_words(e.kind) + ")",
        2, 9);
    say(e.reason, 9, 9);
    for (const DataChange& d : e.record) say(data_line(d), 9, 11);
  }
  if (!c.slots.empty()) {
    lines.push_back("");
    lines.push_back("Positions filled, as posted -> now");
    for (const SlotChange& s : c.slots) {
      say(s.job_name + " on " + shift_words(s.shift) + ": " + std::to_string(s.old_filled) +
              " of " + std::to_string(s.old_positions) + " -> " + std::to_string(s.new_filled) +
              " of " + std::to_string(s.new_positions),
          2, 4);
    }
  }
  lines.push_back("");
  if (c.data.empty()) {
    lines.push_back("No data file has changed in the history since the posting.");
  } else {
    lines.push_back("Data changes since the posting");
    for (const DataChange& d : c.data) say(data_line(d), 2, 4);
  }
  return lines;
}

namespace {

void write_csv(std::ostream& out, const RunChanges& c) {
  // One table carries four sorts of rows, told apart by the section column. Each row fills all 19
  // columns, with empty cells where a column does not apply, so a new column has to be added to
  // every row form below.
  std::vector<transfer::CsvRow> rows{{"section", "kind", "seniority", "name", "old job",
                                      "old shift", "old place", "new job", "new shift", "new place",
                                      "reason", "entry", "time", "who", "file", "record", "field",
                                      "old value", "new value"}};
  // The job decides whether the cell is empty, since shift 0 is a shift with words of its own.
  auto shift_cell = [](int j, int s) { return j == 0 ? std::string() : shift_words(s); };
  auto job_cell = [](int j) { return j == 0 ? std::string() : std::to_string(j); };
  // The author goes to code page 437 and back so that the name is spelled here as in the data
  // rows, which have been through the same conversion.
  rows.push_back({"summary", "", "", "", "", "", "", "", "", "", u8(c.summary()),
                  std::to_string(c.posting.seq), c.posting.time,
                  u8(cp437_of(author_words(c.posting))), "", "", "", "", ""});
  for (const EmployeeChange& e : c.employees) {
    rows.push_back({"employee", kind_words(e.kind), u8(e.seniority), u8(e.name),
                    job_cell(e.old_job), shift_cell(e.old_job, e.old_shift), u8(e.old_place),
                    job_cell(e.new_job), shift_cell(e.new_job, e.new_shift), u8(e.new_place),
                    u8(e.reason), "", "", "", "", "", "", "", ""});
  }
  for (const SlotChange& s : c.slots) {
    // These rows borrow columns: the place columns carry the counts, such as "3 of 5", and the
    // reason column carries the job's name.
    rows.push_back({"positions", "", "", "", std::to_string(s.job), shift_words(s.shift),
                    std::to_string(s.old_filled) + " of " + std::to_string(s.old_positions),
                    std::to_string(s.job), shift_words(s.shift),
                    std::to_string(s.new_filled) + " of " + std::to_string(s.new_positions),
                    u8(s.job_name), "", "", "", "", "", "", "", ""});
  }
  for (const DataChange& d : c.data) {
    rows.push_back({"data", "", "", "", "", "", "", "", "", "", "", std::to_string(d.entry), d.when,
                    u8(d.who), u8(d.file), u8(d.key), u8(d.field), u8(d.old_value),
                    u8(d.new_value)});
  }
  out << transfer::write_csv(rows);
}

void data_json(JsonWriter& json, const DataChange& d) {
  json.begin_object();
  json.key("entry");
  json.number(static_cast<long long>(d.entry));
  json.key("time");
  json.string(d.when);
  json.key("who");
  json.string(u8(d.who));
  json.key("file");
  json.string(u8(d.file));
  json.key("record");
  json.string(u8(d.key));
  json.key("field");
  json.string(u8(d.field));
  json.key("old");
  json.string(u8(d.old_value));
  json.key("new");
  json.string(u8(d.new_value));
  json.end_object();
}

// Without work the job is null and both shift keys are left out, so a reader must not count on
// them. The words are there in either case and tell "no work" from "not in the employee file".
void place_json(JsonWriter& json, int j, int s, const std::string& words) {
  json.begin_object();
  json.key("job");
  if (j == 0) {
    json.null();
  } else {
    json.number(j);
    json.key("shift");
    json.number(s);
    json.key("shift_name");
    json.string(shift_words(s));
  }
  json.key("words");
  json.string(u8(words));
  json.end_object();
}

void write_json(std::ostream& out, const RunChanges& c) {
  JsonWriter json;
  json.begin_object();
  json.key("posting");
  json.begin_object();
  json.key("entry");
  json.number(static_cast<long long>(c.posting.seq));
  json.key("time");
  json.string(c.posting.time);
  json.key("who");
  // The posting's entry is still UTF-8 and so does not go through u8, unlike the texts taken from
  // the rest of the RunChanges.
  json.string(author_words(c.posting));
  json.key("hash");
  json.string(c.posting.hash);
  json.end_object();
  json.key("permanent_first");
  json.boolean(c.new_answers.permfirst);
  json.key("shift_first");
  json.boolean(c.new_answers.shiftfirst);
  json.key("summary");
  json.string(u8(c.summary()));
  json.key("shifts");
  json.begin_array();
  // Shifts 0 to 4 are all listed in number order, changed or not, while the summary names only
  // those whose filling changed.
  for (int s = 0; s <= 4; ++s) {
    json.begin_object();
    json.key("shift");
    json.number(s);
    json.key("shift_name");
    json.string(shift_words(s));
    json.key("filled_posted");
    json.number(c.old_counts[static_cast<std::size_t>(s)].filled);
    json.key("filled_now");
    json.number(c.new_counts[static_cast<std::size_t>(s)].filled);
    json.end_object();
  }
  json.end_array();
  json.key("hourly_cost_posted");
  json.number(c.old_cost, 2);
  json.key("hourly_cost_now");
  json.number(c.new_cost, 2);
  json.key("employees");
  json.begin_array();
  for (const EmployeeChange& e : c.employees) {
    json.begin_object();
    json.key("kind");
    json.string(kind_words(e.kind));
    json.key("seniority");
    json.string(u8(e.seniority));
    json.key("name");
    json.string(u8(e.name));
    json.key("posted");
    place_json(json, e.old_job, e.old_shift, e.old_place);
    json.key("now");
    place_json(json, e.new_job, e.new_shift, e.new_place);
    json.key("reason");
    json.string(u8(e.reason));
    json.key("record_changes");
    json.begin_array();
    for (const DataChange& d : e.record) data_json(json, d);
    json.end_array();
    json.end_object();
  }
  json.end_array();
  json.key("positions");
  json.begin_array();
  for (const SlotChange& s : c.slots) {
    json.begin_object();
    json.key("job");
    json.number(s.job);
    json.key("job_name");
    json.string(u8(s.job_name));
    json.key("shift");
    json.number(s.shift);
    json.key("positions_posted");
    json.number(s.old_positions);
    json.key("filled_posted");
    json.number(s.old_filled);
    json.key("positions_now");
    json.number(s.new_positions);
    json.key("filled_now");
    json.number(s.new_filled);
    json.end_object();
  }
  json.end_array();
  json.key("data_changes");
  json.begin_array();
  for (const DataChange& d : c.data) data_json(json, d);
  json.end_array();
  json.end_object();
  out << json.text();
}

}  // namespace

void write_changes(std::ostream& out, const RunChanges& c, Format format) {
  switch (format) {
    case Format::kText:
      write_lines(out, changes_lines(c));
      break;
    case Format::kCsv:
      write_csv(out, c);
      break;
    case Format::kJson:
      write_json(out, c);
      break;
  }
}

// Without `answers` the newer run takes the posting's, so that a difference then comes from the
// data and not from the questions asked before a run. A posting that cannot be found or loaded
// gives a sentence in UTF-8 instead of changes.
Result<RunChanges, std::string> changes_since_posting(Files& files, const LoadedWorkplace& w,
                                                      const std::optional<Answers>& answers,
                                                      std::optional<std::int64_t> since) {
  Result<Posting, std::string> p = find_posting(files, history_beside(w), since, w.files_read());
  if (!p) return p.fault();
  std::optional<LoadFault> fault;
  const std::unique_ptr<LoadedWorkplace> old_w = posted_workplace(files, *p, fault, &w);
  // A fault has to end the work here, before `old_w` is used for the run. An empty work force is
  // put in words of its own; for other kinds the stop's message is taken.
  if (fault) {
    return "the run of entry " + std::to_string(p->entry.seq) +
           " cannot be made again on the data files the history kept of it (" +
           (fault->kind == LoadFault::Kind::kNoWorkForce ? std::string("an empty work force")
                                                         : cp437_to_utf8(fault->stop.message())) +
           ")";
  }
  // Made with a trace, so run_changes can use this run as it is and need not make it a second
  // time.
  const RunOutcome old_run = old_w->run(p->answers, true, TraceDepth::kOutcomes);
  // The changes tell what became of each employee, and the try that placed
  // him: no run keeps every try.
  const RunOutcome run = w.run(answers.value_or(p->answers), true, TraceDepth::kOutcomes);
  return run_changes(*old_w, old_run, w, run, *p);
}

}  // namespace crew::explain
