/*
 * Gives the shared program_main the name, the help texts and the routine of the print module, and
 * returns its status to the system.
 */
#include "crewlist/crewlist.h"
#include "program/program_main.h"

namespace {

// The file list should match what the program reads: five files at start-up, EMPLFILE.INF for the
// employee lists.
const crew::ProgramInfo kCrewlist{
    "crewlist",
    "CREWLIST, the print module: prints the data files that the scheduling rests on,\n"
    "the job list, the task list, the default parameters, the work force with the\n"
    "hourly cost of its positions, and the employee lists, complete or with the\n"
    "fields chosen.\n",
    "  DEFAULT.INF   the installation's settings (read)\n"
    "  JOBLIST.INF   the jobs (read)\n"
    "  TASK.INF      the tasks and their staffing (read)\n"
    "  EMPLOYEE.INF  the fields of the employee records (read)\n"
    "  FORCE.INF     the work force (read)\n"
    "  EMPLFILE.INF  the employees (read for the employee lists)\n"};

}  // namespace

int main(int argc, char** argv) {
  return crew::program_main(argc, argv, kCrewlist, crew::run_crewlist);
}
