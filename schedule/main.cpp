#include "program/program_main.h"
#include "schedule/schedule.h"

int main() { return crew::program_main("schedule", crew::run_schedule); }
