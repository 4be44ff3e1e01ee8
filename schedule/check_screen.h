#pragma once

#include <string>

#include "data/file_names.h"
#include "schedule/schedule_state.h"

namespace crew {

// "c": the findings of the check, the same as `crewdata check` lists, one a
// row: the file, the item or record, and what the programs would do, in the
// viewer (widgets/viewer.h: scrolled, searched, filtered and printed as
// every long list); the finding under the cursor stands in full below the
// list. Esc goes back.
void check_screen(ScheduleState& st);

// Before the editor of a data file that the programs cannot load: the
// findings that concern the file, and what the editor would start from
// (`start`, a line), in the same viewer. True when the user opens the editor
// anyway (Enter, "edit"), false for Esc.
bool findings_before_editing(ScheduleState& st, DataFile file, const std::string& start);

}  // namespace crew
