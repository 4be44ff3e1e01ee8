#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explain/loaded_workplace.h"
#include "schedule/schedule_state.h"
#include "widgets/viewer.h"

namespace crew {

// "r" in the menu: the results of a scheduling run of the data files as
// they are, made as CREWSET makes them (the run that crewrun makes), never
// written anywhere. The answers to CREWSET's two questions are asked, after
// those of the last run are offered (answers_for): of the results this
// SCHEDULE showed or the run it posted last, else of the latest run posted
// in the workplace's history. The
// results stand in a viewer (widgets/viewer.h); Enter on an employee's line
// shows why the run gave that employee what it did, in a viewer of its own.
// A workplace that CREWSET would not schedule says why on the menu's
// message row.
void results_screen(ScheduleState& st);

// The lines of the results of `run`, and the employee each line names (or
// nullptr), in this order:
// - the result listing as CREWSET prints it, line for line: each job with
//   positions under its heading of asterisks (a section of the viewer),
//   shift by shift, its holders and "-VACANT-" lines, and the counts of the
//   positions filled and left vacant;
// - "EMPLOYEES WITHOUT WORK": each in seniority order with why it has none;
// - "VACANCIES AND WHO ASKED FOR THEM": each job and shift with positions
//   left open, and everyone who asked for the job with what became of them.
// results_screen adds "CHANGES SINCE THE LAST POSTING" (add_changes).
// REQUIRES: the run was traced.
struct ResultLines {
  std::vector<ViewerLine> lines;
  std::vector<const explain::Employee*> employees;  // by line
};
ResultLines result_lines(const explain::LoadedWorkplace& w, const explain::RunOutcome& run);

// Why a workplace has no run (code page 437): "the work force is empty, and
// CREWSET runs only with one", "CREWSET would stop on ..." and the stop.
std::string load_fault_words(const explain::LoadFault& f);

// The titles of the parts after the listing.
inline constexpr char kWithoutWorkTitle[] = "EMPLOYEES WITHOUT WORK";
inline constexpr char kVacanciesTitle[] = "VACANCIES AND WHO ASKED FOR THEM";
inline constexpr char kChangesTitle[] = "CHANGES SINCE THE LAST POSTING";

// The lines of what changed since the last posting (`crewrun --post`) for
// the run of `w` with `answers`, as `crewrun --changes` tells them; or one
// line that says why there are none to tell (no posting yet).
std::vector<std::string> changes_lines_since(Files& files, const explain::LoadedWorkplace& w,
                                             const explain::Answers& answers);

// `changes` added to `lines` as the last part, under kChangesTitle.
void add_changes(ResultLines& lines, const std::vector<std::string>& changes);

// The viewer's content for the results: `result_lines` under a heading that
// names the answers, Enter showing the employee's explanation.
ViewerContent results_content(Shell& sh, const explain::LoadedWorkplace& w,
                              const explain::RunOutcome& run, const ResultLines& lines);

}  // namespace crew
