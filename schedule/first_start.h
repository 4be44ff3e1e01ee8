#pragma once

#include <optional>
#include <vector>

#include "data/job_list_file.h"
#include "platform/files.h"
#include "reading/problem.h"
#include "schedule/schedule_state.h"
#include "shell/handoff.h"

namespace crew {

// The first start, in a folder without any of the six data files: a screen
// that says so and offers "n" a new empty workplace, "x" the sample
// workplace (as `crewdata init` writes it) and "q" to end. Nothing is written
// before one of the two is chosen. Returns the program's end for "q", or
// nullopt once a workplace is written (the menu follows). A workplace that
// cannot be written is said on the screen, which stays.
std::optional<ProgramExit> first_start(ScheduleState& st);

// The jobs a new workplace starts with: jobs 1 to 3, the reserved ones (an
// employee whose preferred job is one of them is never scheduled), named for
// what they are, each of wage 0 and bracket "R", so that the workplace's own
// jobs are typed as jobs 4 and on.
std::vector<JobEntry> reserved_jobs();

// Writes a new empty workplace into the current folder of `files`: the
// sample's DEFAULT.INF (its colours and settings) and EMPLOYEE.INF (its layout
// of the records), a JOBLIST.INF of the reserved jobs, a TASK.INF without
// tasks, an empty EMPLFILE.INF and a FORCE.INF with an empty work force;
// every file replaced safely. Refuses, writing nothing, when any of the six is there. Returns
// what kept it from being written, empty when it was.
reading::Problems write_empty_workplace(Files& files);

}  // namespace crew
