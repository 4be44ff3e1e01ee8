/*
 * Carries out a scheduling run from the questions to the listing. The answers go into the shared
 * state, schedule_work_force works from them and reports to a progress screen, and its tables and
 * lastscanned are stored before the listing reads the state. assign_employees is a separate entry
 * to the assignment for tables that are already counted.
 */
#include "crewset/scheduling_run.h"

#include "assignment/progress_screen.h"
#include "assignment/schedule_work_force.h"
#include "results/results.h"
#include "shell/data_routines.h"

namespace crew {

namespace {

// The progress screen, drawn as soon as the positions are counted.
class RunProgress : public ProgressScreen {
 public:
  using ProgressScreen::ProgressScreen;
  // totalopen is known by this point, so the screen can be drawn with the final number of
  // positions.
  void run_started(const SchedulingTables& tables) override { draw(tables.totalopen); }
};

std::string ask(Shell& sh, int column, const char* question) {
  sh.console().clear();
  sh.console().locate(7, column);
  sh.console().write(question);
  sh.yn();
  return sh.inkey();
}

}  // namespace

RunAnswers ask_run_questions(Shell& sh) {
  RunAnswers a;
  a.permanswer = ask(sh, 27, "Give priority to PERMANENT job");
  a.shiftanswer = ask(sh, 25, "Give priority to SHIFT PREFERENCE");
  a.printanswer = ask(sh, 27, "DO YOU WANT A PRINTOUT TOO");
  return a;
}

void assign_employees(CrewsetState& st, AssignmentObserver* observer) {
  AssignmentResult result =
      assign_in_seniority_order(st.data, emplfile_records(st.data), st.run.tables, st.run.permfirst,
                                st.run.shiftfirst, observer);
  st.run.tables = result.tables;
  st.run.lastscanned = result.lastscanned;
}

void scheduling_run(CrewsetState& st) {
  Shell& sh = st.sh;
  // Held in a local until all three are given; leaving at a later question therefore keeps the
  // previous answers in `st`.
  RunAnswers answers = ask_run_questions(sh);
  st.run.permanswer = std::move(answers.permanswer);
  st.run.shiftanswer = std::move(answers.shiftanswer);
  st.run.printanswer = std::move(answers.printanswer);

  sh.console().clear();
  sh.box("Determining Number of Jobs to Fill");
  st.run.permfirst = st.run.permanswer == "y";
  st.run.shiftfirst = st.run.shiftanswer == "y";
  RunProgress progress(sh);
  ScheduleResult result = schedule_work_force(st.data, emplfile_records(st.data), st.run.tables,
                                              st.run.permfirst, st.run.shiftfirst, &progress);
  st.run.tables = result.tables;
  // A nonzero value also opens the statistics choice of the main menu.
  st.run.lastscanned = result.lastscanned;

  result_listing(st.sh, st.data, st.run);
}

}  // namespace crew
