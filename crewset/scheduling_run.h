#pragma once

#include <string>

#include "assignment/seniority_assignment.h"
#include "crewset/crewset_state.h"

namespace crew {

// The three answers of a scheduling run, lower-cased keys; only "y" is yes.
struct RunAnswers {
  std::string permanswer;
  std::string shiftanswer;
  std::string printanswer;
};

// Asks the three questions of a run, each on a cleared screen at row 7
// followed by " (Y/N) ?": "Give priority to PERMANENT job" (column 27), "Give
// priority to SHIFT PREFERENCE" (column 25), "DO YOU WANT A PRINTOUT TOO"
// (column 27). "m" at any of them leaves for the main menu (MenuEscape) with
// nothing in `st` changed.
RunAnswers ask_run_questions(Shell& sh);

// A scheduling run (main menu key "s"): the questions; then, with the answers
// stored in `st`, "Determining Number of Jobs to Fill", the positions counted
// from the work force, the progress screen and the assignment by seniority,
// which sets the scheduling tables and `lastscanned`; then the result
// listing. Returns to the main menu.
void scheduling_run(CrewsetState& st);

// The assignment of a run on `st`'s tables, counted and cleared already:
// employees in `emplorder`, records read from EMPLFILE.INF into `emplrecord`,
// the progress shown through `observer` (nullptr: nothing shown). Sets
// `st.run.tables` and `st.run.lastscanned`.
void assign_employees(CrewsetState& st, AssignmentObserver* observer);

}  // namespace crew
