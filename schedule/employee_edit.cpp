/*
 * Holds the employee records as fixed-width texts and reads, checks and changes their fields in
 * place. A typed text passes refusal before set_value pads it to the field's width, so that a
 * record keeps its length. records_ and edited_ run side by side, and whatever adds, removes or
 * replaces records must change both. Records are numbered from 0 here; order lists those numbers
 * as they are to be shown, and find searches that list.
 */
#include "schedule/employee_edit.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "checks/check.h"
#include "data/employee_file.h"
#include "data/numeric.h"
#include "data/order_table.h"
#include "data/sorts.h"
#include "schedule/save_check.h"
#include "schedule/task_facts.h"

namespace crew {

namespace {

// The words of `text` that blanks separate ("4  12 7": "4", "12", "7").
std::vector<std::string> blank_separated(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    // The last word has no blank after it, so find gives npos and the size of the text stands in
    // as its end.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// These fields are filled with blanks on the right, the others on the left.
bool left_justified(int k) { return k == 1 || k == 6 || k == 8; }

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

std::string lower(std::string s) {
  // The cast matters for characters above 127, which may be negative as char and which tolower
  // must not be given.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Texts compared over the shorter length, as the programs' sort compares
// them.
bool before_over_shorter(const std::string& a, const std::string& b) {
  // "ROE" and "ROEBUCK" count as equal, since only their first three characters are compared.
  const std::size_t n = std::min(a.size(), b.size());
  return a.compare(0, n, b, 0, n) < 0;
}

}  // namespace

std::string job_words(const JobTable& jobs, int jobcount, int j) {
  std::string out = std::to_string(j);
  // A negative jobcount means that the number of jobs is not known, and only the table's own
  // bounds apply. With 20 jobs, 21 is answered here and the table is not asked.
  if (j < 1 || (jobcount >= 0 && j > jobcount) || j > JobTable::kMaxJob) {
    return out + " (not in JOBLIST.INF)";
  }
  out += " " + jobs.job_or_empty(j).jobdescription;
  if (j <= 3) out += " (reserved)";
  return out;
}

std::string shifts_words(std::string_view digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char ch = digits[i];
    if (ch == ' ') continue;
    if (!out.empty()) out += ", then ";
    // A character that is no shift is shown in quotes instead of being left out, so that a bad one
    // in the file can be seen.
    out += ch >= '1' && ch <= '4' ? shift_word(ch - '0') : std::string("\"") + ch + "\"";
  }
  return out.empty() ? "none" : out;
}

// Members are initialized in the order of their declaration, so saved_ must be declared before
// records_, which copies it, and records_ before edited_, which takes its size.
EmployeeEdit::EmployeeEdit(std::vector<std::string> saved, const FieldTable& fields,
                           RecordLayout layout, JobTable jobs, int jobcount, bool rewrite)
    : saved_(std::move(saved)),
      records_(saved_),
      edited_(records_.size(), false),
      fields_(fields),
      layout_(layout),
      jobs_(std::move(jobs)),
      jobcount_(jobcount),
      rewrite_(rewrite) {
  // one_ is the workplace in which findings checks one record at a time; all but the record is set
  // here once.
  one_.names.employees = "EMPLFILE.INF";
  one_.names.joblist = "JOBLIST.INF";
  one_.fieldtable = fields_;
  one_.emplfile_length = kRecordLength;
  // The entries are blank and give only the number of jobs; when that is unknown, jobs stays
  // unset.
  if (jobcount_ >= 0) one_.jobs = std::vector<JobEntry>(static_cast<std::size_t>(jobcount_));
}

std::string EmployeeEdit::value(int n, int k) const {
  const std::string field = layout_.field_of(record(n), k);
  if (k != kJobChoices) return trimmed(field);
  std::string out;
  std::string_view v = field;
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  // Each choice is stored as one character and shown as its number. Only the blanks at the end are
  // fill; one between choices is decoded like any other character.
  for (char ch : v) {
    if (!out.empty()) out += ' ';
    out += std::to_string(job_choice_number(ch));
  }
  return out;
}

std::string EmployeeEdit::refusal(int k, const std::string& text) const {
  const auto width = static_cast<std::size_t>(layout_.width(k));
  if (k == kJobChoices) {
    const std::vector<std::string> tokens = blank_separated(text);
    for (const std::string& token : tokens) {
      // The limit of three digits comes first so that stoi below meets neither a letter nor a
      // number too large for an int.
      const bool digits = token.size() <= 3 && std::all_of(token.begin(), token.end(), [](char ch) {
                            return std::isdigit(static_cast<unsigned char>(ch)) != 0;
                          });
      if (!digits || std::stoi(token) > kHighestJobChoice) return not_a_job_choice(token);
    }
    // Choices are counted, not characters typed: "4 12 7" is six characters long but fills three
    // places.
    if (tokens.size() > width) {
      return std::to_string(tokens.size()) + " job choices, and the field holds " +
             std::to_string(width);
    }
    return "";
  }
  if (k == kPreferredShifts) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char ch = text[i];
      // find gives the first place of the shift, so in "121" the second 1, at place 2, is refused
      // because the first is at 0.
      if (ch >= '1' && ch <= '4' && text.find(ch) != i) {
        return shift_word(ch - '0') +
               " is among the preferred shifts already: each shift "
               "stands once, most preferred first";
      }
    }
  }
  // Measured in the form set_value stores: blanks around a right-justified value do not count
  // against the width, those in a left-justified one do.
  const std::string value = left_justified(k) ? text : trimmed(text);
  if (value.size() > width) return "at most " + std::to_string(width) + " characters";
  return "";
}

std::optional<std::string> EmployeeEdit::set_value(int n, int k, const std::string& text) {
  if (std::string why = refusal(k, text); !why.empty()) return why;
  const auto width = static_cast<std::size_t>(layout_.width(k));
  std::string value;
  if (k == kJobChoices) {
    for (const std::string& token : blank_separated(text)) {
      value += job_choice_character(std::stoi(token));
    }
  } else {
    value = left_justified(k) ? text : trimmed(text);
  }
  // refusal has let nothing wider than the field through, so this unsigned difference cannot wrap
  // round. "42" in a field of 5 gets three blanks.
  const std::string pad(width - value.size(), ' ');
  std::string& r = records_.at(static_cast<std::size_t>(n));
  const std::string before = r;
  r.replace(static_cast<std::size_t>(layout_.offset(k)), width,
            left_justified(k) ? value + pad : pad + value);
  // Typing the same value again does not mark the record, but typing the old value back after a
  // change does not clear the mark.
  if (r != before) edited_.at(static_cast<std::size_t>(n)) = true;
  return std::nullopt;
}

std::optional<std::string> EmployeeEdit::add() {
  if (size() >= kMaxEmployees) {
    return "EMPLFILE.INF holds at most " + std::to_string(kMaxEmployees) +
           " employees, the most the programs sort";
  }
  records_.emplace_back(kRecordLength, ' ');
  edited_.push_back(true);
  return std::nullopt;
}

// n must be a record's number. The records after it move down by one, so an order made earlier no
// longer fits.
void EmployeeEdit::remove(int n) {
  records_.erase(records_.begin() + n);
  edited_.erase(edited_.begin() + n);
}

std::vector<int> EmployeeEdit::order(bool by_name) const {
  std::vector<std::string> keys;
  keys.reserve(records_.size());
  for (const std::string& r : records_) keys.push_back(layout_.field_of(r, by_name ? 1 : 3));
  std::vector<int> out;
  if (keys.size() <= static_cast<std::size_t>(kMaxEmployees)) {
    EmplOrder emplorder("emplorder");
    const int count = size();
    order_employees(std::move(keys), emplorder);
    // emplorder counts places and records from 1, this class from 0: a 5 in it is record 4 here.
    for (int p = 1; p <= count; ++p) out.push_back(emplorder.at(p) - 1);
    return out;
  }
  // More records than the programs sort: in the same comparison, ties in
  // file order.
  for (int n = 0; n < size(); ++n) out.push_back(n);
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
    return before_over_shorter(keys[static_cast<std::size_t>(a)],
                               keys[static_cast<std::size_t>(b)]);
  });
  return out;
}

std::optional<int> EmployeeEdit::find(const std::vector<int>& order,
                                      const std::string& typed) const {
  if (typed.empty()) return std::nullopt;
  // A first digit means a search by seniority, field 3, anything else one by name, field 1. The
  // result is a place in order, not a record number: with order {4, 0, 2} a match on record 0
  // gives 1.
  const bool seniority = std::isdigit(static_cast<unsigned char>(typed[0])) != 0;
  const std::string wanted = lower(typed);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string v = lower(value(order[i], seniority ? 3 : 1));
    if (v.starts_with(wanted)) return static_cast<int>(i);
  }
  return std::nullopt;
}

int EmployeeEdit::ties(int n) const {
  const std::string mine = layout_.field_of(record(n), 3);
  // A seniority below 1 ties with nobody, however many records share it.
  if (numeric_value(mine) < 1) return 0;
  int count = 0;
  for (int m = 0; m < size(); ++m) {
    // The stored fields are compared with their blanks. Three employees with the same seniority
    // have 2 ties each.
    if (m != n && layout_.field_of(record(m), 3) == mine) ++count;
  }
  return count;
}

reading::Problems EmployeeEdit::findings(int n) const {
  reading::Workplace w = one_;
  // The check sees a workplace of one record, so what it finds there is placed at record 1.
  // Problems placed elsewhere are dropped, and the rest get the number in the file: n = 4 becomes
  // record 5.
  w.records = std::make_shared<const std::vector<std::string>>(1, record(n));
  reading::Problems all;
  checks::check_employees(w, all);
  reading::Problems out;
  for (reading::Problem& p : all) {
    if (place_number(p, Place::Unit::kRecord) != 1) continue;
    p.where.number = n + 1;
    out.push_back(std::move(p));
  }
  return out;
}

std::string EmployeeEdit::bytes() const { return employee_file_bytes(records_); }

void EmployeeEdit::rebase(std::vector<std::string> saved, std::vector<std::string> records) {
  saved_ = std::move(saved);
  records_ = std::move(records);
  rewrite_ = false;
  // A sorted copy, because binary_search needs the order and saved_ must keep that of the file. A
  // record counts as edited when no saved record is identical to it, wherever that one stands,
  // since a merge may have moved it.
  std::vector<std::string> held = saved_;
  std::sort(held.begin(), held.end());
  edited_.clear();
  for (const std::string& r : records_) {
    edited_.push_back(!std::binary_search(held.begin(), held.end(), r));
  }
}

void EmployeeEdit::mark_saved() {
  saved_ = records_;
  rewrite_ = false;
  // Sized anew from the records just saved, so that the marks match them one to one.
  edited_.assign(records_.size(), false);
}

}  // namespace crew
