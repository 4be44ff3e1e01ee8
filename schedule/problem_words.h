#pragma once

#include <string>
#include <string_view>

#include "reading/problem.h"

namespace crew {

// A problem of the check as SCHEDULE's screens write it: its text (file,
// place, what) in the screen's character set, a field's name of EMPLOYEE.INF
// shortened to kShownName characters ("..." at its end) where it is longer,
// so that the text fits the rows a screen gives it.
std::string problem_words(const reading::Problem& p);
// The same of the place alone ("record 12, field 3 (Seniority)").
std::string place_words(const reading::Problem& p);

// The most characters of a data file's name for a thing (a field's name)
// that a message or a line names it by.
inline constexpr std::size_t kShownName = 30;

// `name` as a message names it: whole, or its first characters and "...".
std::string shown_name(std::string_view name);

}  // namespace crew
