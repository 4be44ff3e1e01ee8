#pragma once

#include "schedule/schedule_state.h"
#include "shell/handoff.h"

namespace crew {

// SCHEDULE's hub: the workplace is loaded afresh, then the first start when
// the folder holds no data files, else the menu "WORK FORCE SCHEDULER". Its
// items, each centred with its key letter in the highlight colour: "s"
// Schedule the work force (CREWSET), "p" Print data file information
// (CREWLIST), "r" Results of a run on the screen (results_view.h), "e"
// Employees, "j" Jobs, "t" Tasks, "w" Work force, "d" Default parameters, "c"
// Check the data files, "h" History of the changes, "b" Board: post the run
// and print its roster (posting_screen.h), "q" QUIT. Under them the status
// block (status_lines). A key the menu does not take sounds the error tune;
// "m" enters it afresh, reading the files again. Both hand-offs put the
// drive for programs in front of the name. Returns only to end the program.
ProgramExit home(ScheduleState& st);

// Draws the menu with its status block and the message row.
void draw_menu(ScheduleState& st);

}  // namespace crew
