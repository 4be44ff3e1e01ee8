#include "program/program_main.h"
#include "schedule/schedule.h"

namespace {

const crew::ProgramInfo kSchedule{
    "schedule",
    "SCHEDULE, the main menu of the work-force scheduler: starts CREWSET to schedule\n"
    "the work force and CREWLIST to print the data files.\n",
    "  DEFAULT.INF   the installation's settings (read)\n"};

}  // namespace

int main(int argc, char** argv) {
  return crew::program_main(argc, argv, kSchedule, crew::run_schedule);
}
