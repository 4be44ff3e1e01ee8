/*
 * Passes the name crewlist and run_crewlist to program_main, whose result becomes the exit status.
 */
#include "apps/program_main.h"
#include "printing/crewlist.h"

int main() { return crew::program_main("crewlist", crew::run_crewlist); }
