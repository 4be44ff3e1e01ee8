/*
 * Turns records, job and shift numbers and the results of a run into the phrases and lists a
 * report prints. The functions keep no state and build on one another: a placement is put together
 * from the words for its job and its shift, a person from a name and a seniority, and stored
 * fields are stripped of their blanks on the way. Job numbers, and in the holder lists shifts too,
 * are checked before a table is read, so a bad number gives words or an empty list. Another group
 * lays out finished text by wrapping, padding, joining and numbering it.
 */
#include "explain/run_words.h"

#include <algorithm>

#include "data/employee_file.h"
#include "data/numeric.h"
#include "shell/formulas.h"

namespace crew::explain {

// Only the space character counts as a blank, and a field of nothing but blanks comes back empty.
// The callers rely on that to tell a missing name, seniority or description.
std::string trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string seniority_of(const Employee& e) { return trimmed(e.fields.seniority); }

std::string name_of(const Employee& e) {
  std::string name = trimmed(e.fields.emplname);
  return name.empty() ? "record " + std::to_string(e.record) : name;
}

std::string person(const Employee& e) {
  const std::string s = seniority_of(e);
  return name_of(e) + " (seniority " + (s.empty() ? "blank" : s) + ")";
}

std::string job_description(const DataTables& d, int j) {
  if (j < 1 || j > d.jobtable.jobcount) return {};
  return trimmed(d.jobtable.job_or_empty(j).jobdescription);
}

std::string job_words(const DataTables& d, int j) {
  // Tested here as well as in job_description, whose empty answer could not tell a job beyond the
  // list from a listed job with a blank description.
  if (j < 1 || j > d.jobtable.jobcount) return std::to_string(j) + " (not in the job list)";
  const std::string desc = job_description(d, j);
  return desc.empty() ? std::to_string(j) : std::to_string(j) + " " + desc;
}

std::string shift_words(int s) {
  const std::string name = trimmed(shiftname(s));
  return name.empty() ? "shift " + std::to_string(s) : name;
}

std::string placement_words(const DataTables& d, int j, int s) {
  if (j == 0) return "no work";
  return job_words(d, j) + " on " + shift_words(s);
}

std::vector<int> ordered_choices(const EmployeeRecord& r) {
  std::vector<int> jobs;
  for (char ch : r.jobchoices) {
    const int j = job_choice_number(ch);
    // Choices 6, blank, 5 give only job 6 here, while among_choices still finds job 5 behind the
    // blank.
    if (j == 0) break;
    jobs.push_back(j);
  }
  return jobs;
}

bool among_choices(const EmployeeRecord& r, int j) {
  // Answered before a character is formed, so job 0 is never found by way of a blank in the field.
  if (j < 1 || j > 223) return false;
  return r.jobchoices.find(job_choice_character(j)) != std::string::npos;
}

int permanent_job(const EmployeeRecord& r) {
  const double v = whole_value(r.prefjob);
  // Both ends of the 16-bit range lead to the same number: 40000 and -40000 each become 32767. The
  // cast below therefore meets only values that fit.
  if (v > 32767 || v < -32768) return 32767;
  return static_cast<int>(v);
}

std::vector<int> preferred_shifts(const EmployeeRecord& r) {
  std::vector<int> shifts;
  for (char ch : r.prefshifts) {
    // Digits that name no shift are kept: "27" gives 2 and 7, and the caller has to deal with
    // shift 7.
    if (ch < '1' || ch > '9') break;
    shifts.push_back(ch - '0');
  }
  return shifts;
}

std::vector<std::int16_t> holders(const SchedulingTables& t, int s, int j) {
  std::vector<std::int16_t> out;
  if (!SchedulingTables::has_shift(s) || !SchedulingTables::has_job(j)) return out;
  // Every slot is looked at, since the tables alone do not say how many positions were counted; a
  // 0 marks a slot nobody holds.
  for (int k = SchedulingTables::kMaxSlots; k >= 1; --k) {
    const std::int16_t r = t.slottable(s, j, k);
    if (r != 0) out.push_back(r);
  }
  return out;
}

std::vector<std::int16_t> holders(const ScheduleResult& r, int s, int j) {
  std::vector<std::int16_t> out;
  if (!SchedulingTables::has_shift(s) || !SchedulingTables::has_job(j)) return out;
  // The smaller of the two numbers keeps k inside the slot table even when more positions were
  // counted than it has slots. With 2 positions counted, slots 2 and 1 are read.
  const int positions = std::min<int>(r.counted.opentable(s, j), SchedulingTables::kMaxSlots);
  for (int k = positions; k >= 1; --k) {
    const std::int16_t e = r.tables.slottable(s, j, k);
    if (e != 0) out.push_back(e);
  }
  return out;
}

std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With three items, item 1 is preceded by ", " and item 2, the last, by " and ".
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

std::string ordinal(int n) {
  const int tens = n % 100;
  const char* suffix = "th";
  // The last two digits decide first: 11, 12, 13 and 111 keep "th", while 21 and 121 go on to the
  // last digit and get "st".
  if (tens < 11 || tens > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

std::string procedure_words(Procedure p) {
  switch (p) {
    case Procedure::kA:
      return "the permanent job on the first open shift of Days, Swing, Grave and Relief";
    case Procedure::kB:
      return "the permanent job on the preferred shifts, in their order";
    case Procedure::kC:
      return "the preferred shifts in their order, each over the job choices in theirs";
    case Procedure::kD:
      return "the best-paid job among the job choices that has an opening, on the first "
             "open shift of Days, Swing, Grave and Relief";
  }
  return {};
}

char procedure_letter(Procedure p) {
  switch (p) {
    case Procedure::kA:
      return 'A';
    case Procedure::kB:
      return 'B';
    case Procedure::kC:
      return 'C';
    case Procedure::kD:
      return 'D';
  }
  return '?';
}

// Words are gathered greedily. With width 10, first 0 and rest 2, "alpha beta gamma" gives "alpha
// beta", exactly 10 wide, and then "  gamma".
std::vector<std::string> wrapped(std::string_view text, int width, int first, int rest) {
  std::vector<std::string> lines;
  std::string line(static_cast<std::size_t>(first), ' ');
  // The line's length while it holds no word yet; a longer line has at least one. It must be set
  // again whenever a new line is begun.
  std::size_t indent = line.size();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    // Only blanks were left, so there is no further word.
    if (j == i) break;
    const std::string_view word = text.substr(i, j - i);
    // A line without a word is never closed here, so an overlong word goes onto it whole and no
    // empty line comes before it.
    if (line.size() > indent && line.size() + 1 + word.size() > static_cast<std::size_t>(width)) {
      lines.push_back(line);
      line.assign(static_cast<std::size_t>(rest), ' ');
      indent = line.size();
    }
    if (line.size() > indent) line += ' ';
    line += word;
    i = j;
  }
  // A text without words still gives one line, holding just the first indent.
  if (line.size() > indent || lines.empty()) lines.push_back(line);
  return lines;
}

std::string padded(std::string_view text, std::size_t width, bool right) {
  // Returning here also keeps the unsigned subtraction below from wrapping round.
  if (text.size() >= width) return std::string(text);
  const std::string fill(width - text.size(), ' ');
  return right ? fill + std::string(text) : std::string(text) + fill;
}

RecordWords record_words(const RunRecord& record) {
  // The sentence is left open before the hash, which the caller sets after it. Only the case
  // without a hash ends in a full stop.
  if (record.recorded()) {
    return {"This run is entry " + std::to_string(record.entry) +
                " of the workplace's history, SHA-256",
            record.hash};
  }
  std::string s = "This run is not in the workplace's history (" + record.why_not + ")";
  if (record.hash.empty()) return {s + ", which holds no entry.", ""};
  return {s + "; its latest entry is " + std::to_string(record.latest) + ", SHA-256", record.hash};
}

}  // namespace crew::explain
