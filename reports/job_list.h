#pragma once

#include "reports/crewlist_state.h"

namespace crew {

// The job list (menu key "j"): asks for the order ("a" by description, "w" by
// base wage from high to low; any other key sounds the error tune, "m" leaves
// for the menu), sorts the jobs every time, then prints the date heading, the
// title, the time and date, the column header with its rule, and one line per
// job in that order: number, bracket, description and base wage as stored.
void job_list(CrewlistState& st);

}  // namespace crew
