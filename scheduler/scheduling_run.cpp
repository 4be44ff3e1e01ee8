/*
 * Takes a run from its three questions to the result listing, passing everything through the
 * shared CrewsetState. The answers are stored first, the counting fills the tables, the assignment
 * replaces them, and the listing comes last. The counting must precede the assignment, which
 * starts from the counted tables.
 */
#include "scheduler/scheduling_run.h"

#include "data/data_routines.h"
#include "results/results.h"
#include "scheduler/position_count.h"
#include "scheduler/progress_screen.h"
#include "scheduler/seniority_assignment.h"

namespace crew {

namespace {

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
  const int count = static_cast<int>(st.data.emplcount);
  const AssignmentInput input{
      .positions = st.tables,
      .emplorder = st.data.emplorder.first(count),
      .joborder = st.data.joborder.first(st.data.jobtable.jobcount),
      .read_record = [&st](std::int16_t n) -> const EmployeeRecord& {
        return read_emplrecord(st.data, n);
      },
  };
  AssignmentResult result = run_assignment(input, st.permfirst, st.shiftfirst, observer);
  // The run worked on its own copy, so the counted tables stay as they were until this line
  // replaces them.
  st.tables = result.tables;
  st.lastscanned = result.lastscanned;
}

void scheduling_run(CrewsetState& st) {
  Shell& sh = st.sh;
  RunAnswers answers = ask_run_questions(sh);
  st.permanswer = std::move(answers.permanswer);
  st.shiftanswer = std::move(answers.shiftanswer);
  st.printanswer = std::move(answers.printanswer);

  sh.console().clear();
  sh.box("Determining Number of Jobs to Fill");
  count_positions(st.tables, st.data.workforce, st.data.tasktable, st.data.emplcount);

  // Only an answer of exactly "y" turns a priority on; every other text, an empty one included,
  // leaves it off.
  st.permfirst = st.permanswer == "y";
  st.shiftfirst = st.shiftanswer == "y";
  ProgressScreen progress(sh);
  progress.draw(st.tables.totalopen);
  assign_employees(st, &progress);

  result_listing(st);
}

}  // namespace crew
