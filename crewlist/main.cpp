#include "crewlist/crewlist.h"
#include "program/program_main.h"

int main() { return crew::program_main("crewlist", crew::run_crewlist); }
