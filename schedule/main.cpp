/*
 * Starts the program: gives program_main the texts that describe SCHEDULE and the function that
 * does its work, and returns its result as the exit status.
 */
#include "history/author.h"
#include "program/program_main.h"
#include "schedule/schedule.h"

namespace {

// Three strings: the name, what the program does, and the files it uses. Neighbouring literals
// join into one, so the commas alone part the fields; each line needs its own \n.
const crew::ProgramInfo kSchedule{
    "schedule",
    "SCHEDULE, the main menu of the work-force scheduler and the place where the\n"
    "workplace is kept: starts CREWSET to schedule the work force and CREWLIST to\n"
    "print the data files; edits the employees, the jobs, the tasks, the work force\n"
    "and the default parameters on screen, each saved only when the programs can use\n"
    "it, the old file kept as .BAK; shows the findings of the data files' check; and\n"
    "in a folder without data files makes a new empty workplace or the sample.\n",
    "  DEFAULT.INF   the installation's settings (read and written)\n"
    "  JOBLIST.INF   the jobs (read and written)\n"
    "  TASK.INF      the tasks and their staffing (read and written)\n"
    "  EMPLOYEE.INF  the fields of the employee records (read)\n"
    "  EMPLFILE.INF  the employees (read and written)\n"
    "  FORCE.INF     the work force (read and written)\n"
    "  *.BAK         the file a save replaced\n"
    "  *.LCK         who edits a data file, while an editor has it open\n"
    "  HISTORY       every change, who made it and why, and every earlier state\n"};

}  // namespace

// The author's program name is set before program_main is entered, so it is in place for
// everything started from there.
int main(int argc, char** argv) {
  crew::set_author_program("SCHEDULE");
  return crew::program_main(argc, argv, kSchedule, crew::run_schedule);
}
