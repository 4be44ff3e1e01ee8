#pragma once

#include <string>
#include <vector>

#include "schedule/workplace_activity.h"
#include "schedule/workplace_view.h"

namespace crew {

// One line of the menu's status block; an `alert` line stands in the
// highlight colour.
struct StatusLine {
  std::string text;
  bool alert = false;
  bool operator==(const StatusLine&) const = default;
};

// What the workplace holds, in at most `rows` lines for the block under the
// menu's items: the employees, jobs and tasks; the work force's tasks,
// positions and cost per hour, or "No work force yet: press w to make one";
// its positions by shift; with `activity`, who holds which data file
// ("EMPLFILE.INF is being edited by Jane Doe (jdoe) on OFFICE-2 since 14:05
// (12 minutes)", two lines at most) and a damaged history; each data file
// that the programs would stop on, with "c" to see why; how many more
// findings the check has; and, where there is room, the newest printouts, as
// many as the line holds.
std::vector<StatusLine> status_lines(const WorkplaceView& view, int rows,
                                     const WorkplaceActivity* activity = nullptr);

// The characters a line of the block holds (columns 2 to 79).
inline constexpr std::size_t kStatusWidth = 78;

}  // namespace crew
