#pragma once

// The words in which crewrun's reports name employees, jobs, shifts and
// placements. Texts are code page 437, as the data files hold them; the
// reports turn them into UTF-8 as they write them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "explain/loaded_workplace.h"
#include "save/posted_run.h"

namespace crew::explain {

// `text` without the blanks around it.
std::string trimmed(std::string_view text);

// The employee's `seniority` and `emplname` as stored, without their padding;
// a record without a name is called by its record number.
std::string seniority_of(const Employee& e);
std::string name_of(const Employee& e);
// "ADAMS (seniority 3)".
std::string person(const Employee& e);

// "6 Shipping clerk": the job number and its description; a job beyond the
// job list, which has none, is "50 (not in the job list)".
std::string job_words(const DataTables& d, int j);
// The description alone, without its blanks around it.
std::string job_description(const DataTables& d, int j);
// "Days", "Swing", "Grave", "Relief", "None"; "shift 7" for a code without a name.
std::string shift_words(int s);
// "4 Forklift operator on Days", or "no work" for job 0.
std::string placement_words(const DataTables& d, int j, int s);

// The jobs of `jobchoices` in the employee's order, up to the first blank.
std::vector<int> ordered_choices(const EmployeeRecord& r);
// True when job j stands anywhere in `jobchoices` (blanks included), the test
// of procedure D.
bool among_choices(const EmployeeRecord& r, int j);
// The preferred job, rounded, or 0 for none.
int permanent_job(const EmployeeRecord& r);
// The preferred shifts in order, up to the first character that is not 1 to 9.
std::vector<int> preferred_shifts(const EmployeeRecord& r);

// The records holding the positions of job j on shift s after a run, in the
// order they were placed (the top slot first).
std::vector<std::int16_t> holders(const SchedulingTables& t, int s, int j);
// The same after the run `r`, looking only at the slots of the positions the
// run counted (a placement takes the slot numbered by the positions still
// open, so no other slot is held in it).
std::vector<std::int16_t> holders(const ScheduleResult& r, int s, int j);

// "ADAMS (seniority 1)", "ADAMS (seniority 1) and BAKER (seniority 2)", "A, B and C".
std::string listed(const std::vector<std::string>& items);

// 1st, 2nd, 3rd, 4th, 11th, 21st, ...
std::string ordinal(int n);

// What a route's procedures do, in a few words ("the permanent job on the
// first open shift of Days, Swing, Grave and Relief").
std::string procedure_words(Procedure p);
char procedure_letter(Procedure p);

// "yes" or "no".
inline const char* yes_no(bool b) { return b ? "yes" : "no"; }

// `text` broken into lines of at most `width` characters at blanks, the first
// line indented by `first`, the others by `rest` blanks. A word longer than a
// line stands on a line of its own.
std::vector<std::string> wrapped(std::string_view text, int width, int first, int rest);

// `text` padded with blanks to `width` characters (left-justified), or
// right-justified when `right`. Longer texts stay whole.
std::string padded(std::string_view text, std::size_t width, bool right = false);

// What a page says of the run's record in the history, in sentences: "This
// run is entry 25 of the workplace's history, SHA-256" and the hash, or why
// it is not recorded and the history's latest entry and hash.
struct RecordWords {
  std::string sentence;
  std::string hash;  // "" for none
};
RecordWords record_words(const RunRecord& record);

}  // namespace crew::explain
