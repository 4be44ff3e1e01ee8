#pragma once

#include "crewset/crewset_state.h"
#include "shell/handoff.h"

namespace crew {

// The keys of the main menu, in the order `choice` counts them.
inline constexpr const char* kMainMenuKeys = "sgfrqzp";

// Draws the MAIN SCHEDULING MENU: the box, then from row 5 one centred item
// per row: "Generate statistics" (only while `lastscanned` is nonzero),
// "Schedule the Work Force", "Print out data file information", "Return to
// main SCHEDULER program", an empty row and "QUIT the program altogether".
void draw_main_menu(CrewsetState& st);

// The main menu: puts the employees back in seniority order when a list left
// them in name order, draws the menu and runs the function of each key until
// one ends the program: "r" (SCHEDULE, with the drive for programs), "p"
// (CREWLIST) or "q". Every function comes back to the menu, which is then
// entered afresh; "m" at any key wait (MenuEscape) is left to the hub loop.
ProgramExit main_menu(CrewsetState& st);

}  // namespace crew
