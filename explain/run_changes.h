#pragma once

// --changes: what changed between a posted run and the run of today's data,
// for whom, why, and which edits of the data lie between the two.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "explain/loaded_workplace.h"
#include "explain/posting.h"
#include "explain/report_format.h"
#include "explain/run_facts.h"
#include "platform/files.h"
#include "platform/result.h"

namespace crew::explain {

// One field of one record changed in the data between the two runs, as the
// history recorded it. Texts in code page 437, as the reports hold them.
struct DataChange {
  std::int64_t entry = 0;
  std::string when;  // "2027-01-04 09:12"
  std::string who;   // "Jane Doe (jdoe)"
  std::string file;  // "EMPLFILE.INF"
  std::string key;   // the record: "12 SMITH JOHN", "job 4", "task 7"
  std::string field;
  std::string old_value;
  std::string new_value;
};

// What became of one employee between the runs.
enum class ChangeKind { kMoved, kNewlyPlaced, kNowWithoutWork };

struct EmployeeChange {
  ChangeKind kind = ChangeKind::kMoved;
  std::string seniority;  // as the newer record has it (the older one when it is gone)
  std::string name;
  int old_job = 0;  // 0: no work, or not in the employee file then
  int old_shift = 0;
  int new_job = 0;
  int new_shift = 0;
  std::string old_place;  // "4 Forklift operator on Days", "no work", "not in the employee file"
  std::string new_place;
  std::string reason;              // one sentence
  std::vector<DataChange> record;  // the changes of the employee's own record
};

// The positions of one job on one shift, in both runs, where they differ.
struct SlotChange {
  int job = 0;
  int shift = 0;
  std::string job_name;  // "4 Forklift operator"
  int old_positions = 0;
  int old_filled = 0;
  int new_positions = 0;
  int new_filled = 0;
};

struct RunChanges {
  HistoryEntry posting;  // the posted run's entry
  Answers old_answers;
  Answers new_answers;
  std::array<ShiftCount, 5> old_counts{};
  std::array<ShiftCount, 5> new_counts{};
  double old_cost = 0;  // hourly cost of the positions filled
  double new_cost = 0;
  // Grouped by the job and shift they now have, in the order of CREWSET's
  // result listing, those without work last; by seniority within a group.
  std::vector<EmployeeChange> employees;
  std::vector<SlotChange> slots;  // in the order of the groups
  std::vector<DataChange> data;   // every data change after the posting, in the log's order

  // "4 employees moved, 2 newly placed, 1 now without work; Days +2 filled,
  // Grave -1; hourly cost +$23.10", or that nothing changed.
  std::string summary() const;
};

// The changes from the posted run (`old_run` on `old_w`, made from
// `posting`) to `run` on `w`. Employees are paired as who they are (name and
// employee number, whatever their record numbers and seniority).
// REQUIRES: `run` was traced; `old_run` need not be (its trace is made again
// when the reason of an employee newly placed needs it).
RunChanges run_changes(const LoadedWorkplace& old_w, const RunOutcome& old_run,
                       const LoadedWorkplace& w, const RunOutcome& run, const Posting& posting);

// The changes of the run of today's data (`w`, with `answers`, or the
// posting's own when there are none) since the posting `since` names (an
// entry number; without it, the last posting) in the history beside `w`'s
// EMPLFILE.INF; or why there are none to tell, in a sentence (UTF-8). Both
// runs are made as far as the changes need (what became of each employee
// and the try that placed him). Nothing is written.
Result<RunChanges, std::string> changes_since_posting(Files& files, const LoadedWorkplace& w,
                                                      const std::optional<Answers>& answers,
                                                      std::optional<std::int64_t> since);

// Writes the changes in `format`: the summary first, then the changes by
// job and shift ("old -> new", each with its reason and the edits of the
// employee's record), the positions whose filling changed, the data changes.
void write_changes(std::ostream& out, const RunChanges& c, Format format);

// The text form's lines (code page 437).
std::vector<std::string> changes_lines(const RunChanges& c);

}  // namespace crew::explain
