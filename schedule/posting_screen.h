#pragma once

#include "schedule/schedule_state.h"

namespace crew {

// "b" in the menu: the run of the data files as they are posted, as
// `crewrun --post` posts it. The answers to CREWSET's two questions are
// asked, after those of the last run are offered (answers_for); the run is
// made and its counts shown; "Post the run and print its roster (Y/N) ?".
// On "y" the run is recorded in the workplace's history as the posting (who,
// when, the data files' SHA-256 and bytes), then its roster (the
// placements' text form) printed through the printer path, and the menu's
// message row says which entry of the history it is and where the roster
// went. A run the history cannot record is not posted: the message row says
// why, and nothing is printed. A workplace that CREWSET would not schedule
// says why there, and nothing is posted.
void posting_screen(ScheduleState& st);

}  // namespace crew
