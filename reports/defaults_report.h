#pragma once

#include <string>
#include <string_view>

#include "reports/crewlist_state.h"

namespace crew {

// The default parameters report (menu key "d"): the date heading, the title
// and nine entries, each an empty line and a line with its label from column
// 15 and its value: the three colours as whole numbers with their digits from
// column 48, the two switches (items 4 and 9) as switch_text, the drives and
// subdirectories (items 5 to 8) as stored, from column 48.
void defaults_report(CrewlistState& st);

// A switch as the report prints it: the first character of the item, a
// letter in upper case ("y" prints Y); any other character as it stands; a
// blank for an empty item.
std::string switch_text(std::string_view item);

}  // namespace crew
