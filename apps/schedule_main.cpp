/*
 * Hands run_schedule to program_main under the name "schedule" and returns its result as exit
 * status.
 */
#include "apps/program_main.h"
#include "apps/schedule/schedule.h"

int main() { return crew::program_main("schedule", crew::run_schedule); }
