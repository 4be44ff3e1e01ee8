/*
 * Starts CREWSET by handing its descriptive texts and its run function to program_main, whose
 * result becomes the exit status.
 */
#include "crewset/crewset.h"
#include "history/author.h"
#include "program/program_main.h"

namespace {

// The line breaks and leading blanks inside the strings belong to the text.
const crew::ProgramInfo kCrewset{
    "crewset",
    "CREWSET, the scheduler: takes the work force (the tasks to be staffed) and\n"
    "assigns the employees to its jobs and shifts strictly by seniority, honouring on\n"
    "request each employee's permanent job and preferred shifts; shows and prints who\n"
    "got which position and what stayed vacant. Its menu hands over to SCHEDULE and\n"
    "to CREWLIST.\n",
    "  DEFAULT.INF   the installation's settings (read)\n"
    "  JOBLIST.INF   the jobs (read)\n"
    "  TASK.INF      the tasks and their staffing (read)\n"
    "  EMPLOYEE.INF  the fields of the employee records (read)\n"
    "  EMPLFILE.INF  the employees (read; made empty when it is missing)\n"
    "  FORCE.INF     the work force (read, and written when it is entered)\n"};

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that the name is in place before the run can take a lock or record history.
  crew::set_author_program("CREWSET");
  return crew::program_main(argc, argv, kCrewset, crew::run_crewset);
}
