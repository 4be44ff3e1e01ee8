#include "crewset/crewset.h"
#include "program/program_main.h"

int main() { return crew::program_main("crewset", crew::run_crewset); }
