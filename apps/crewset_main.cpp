/*
 * Hands run_crewset to program_main under the name "crewset" and returns its result as exit
 * status.
 */
#include "apps/program_main.h"
#include "scheduler/crewset.h"

int main() { return crew::program_main("crewset", crew::run_crewset); }
