#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crewset/crewset_state.h"

namespace crew {

// What a typed line of the work-force entry adds: the task number, or why it
// is refused (the message the entry shows before the user types it again).
struct TaskEntry {
  int task = 0;
  std::string refusal;  // empty when accepted
};

// Reads one typed line as a task number: its leading number plus 100, rounded
// to the nearest whole number (halves away from zero), is the character code
// that stands for the task; a line without a leading number is task 0.
// Refused: a task number outside 0 to 100 (its code could not be stored or
// used), a task that would give the work force more positions than the
// scheduler can hold, and any task beyond the 255 a work force holds.
TaskEntry read_task_entry(std::string_view line, std::string_view workforce,
                          const TaskTable& tasks);

// The work-force entry (main menu key "f"): the task numbers are typed one to
// a line, each after its counter and "? " at row 5; an empty line ends the
// list, and the new work force replaces the old one in memory and in
// FORCE.INF (through the one save: save_workforce). A save refused because
// another program changed FORCE.INF since CREWSET read it, or holds the
// workplace's lock, writes nothing: the entry screen says so and waits for a
// key, and the new work force serves the runs until CREWSET ends. A line
// holding "m" or "M" alone abandons the entry: FORCE.INF is untouched and the
// old work force stays. The entry holds FORCE.INF's lock while it runs
// (take_entry_lock): one another holds is named first, and an entry made
// without it is for the runs only, said as a refused save is. Returns to the
// main menu.
void workforce_entry(CrewsetState& st);

}  // namespace crew
