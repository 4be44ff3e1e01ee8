#pragma once

#include "reports/crewlist_state.h"
#include "shell/handoff.h"

namespace crew {

// The menu keys in the order "pr" numbers them.
inline constexpr std::string_view kFileSelectionKeys = "cljtwdrsq";

// The "SELECT FILE TO BE PRINTED" menu, CREWLIST's hub. Draws the menu, reads
// keys until one of kFileSelectionKeys (any other sounds the error tune),
// sends the printer set-up bytes (initialize, 1/8-inch spacing, skip 6 lines
// over the perforation) and runs the key's action. A report carried to its
// end is followed by a form feed and the initialize bytes and ends the print
// job; then the menu is drawn again. Returns only to end the program: "r"
// hands over to SCHEDULE and "s" to CREWSET (with the drive for programs in
// front), "q" clears the screen. "m" at a key wait (MenuEscape) passes
// through to the caller, which enters the menu afresh (run_hub).
ProgramExit file_selection_menu(CrewlistState& st);

}  // namespace crew
