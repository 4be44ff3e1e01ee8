#pragma once

// The answers to CREWSET's two questions for a run that SCHEDULE makes of
// the data as they are (its results, its posting).

#include <string>
#include <string_view>

#include "explain/loaded_workplace.h"
#include "schedule/schedule_state.h"

namespace crew {

// The answers of the last run offered first, on a screen under `title`: of
// the results this SCHEDULE showed or the run it posted last, else of the
// latest run posted in the workplace's histories (CREWSET's printed
// listing, crewrun's run sheet, page or posting), with where they come
// from; "The same answers again (Y/N) ?". Else, or when that is answered
// no, both questions asked as CREWSET asks them. "m" goes to the menu, as
// at every key wait.
explain::Answers answers_for(ScheduleState& st, std::string_view title);

// An answer in words: "yes" or "no".
std::string answer_words(bool yes);

}  // namespace crew
