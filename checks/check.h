#pragma once

#include "platform/files.h"
#include "reading/problem.h"
#include "reading/workplace.h"

namespace crew::checks {

using reading::Problem;
using reading::Problems;
using reading::Workplace;

// Every problem of a loaded workplace: each standard error stop that loading
// and sorting meet, and every value that the programs cannot use or would use
// in a way the user does not expect. `files` is the workplace's view of the
// file system, for the names the programs open.
Problems check_workplace(const Workplace& w, Files& files);

// The parts of the check, each adding its problems to `out`:
// DEFAULT.INF's settings and the names under which the files are read,
void check_settings(const Workplace& w, Files& files, Problems& out);
// JOBLIST.INF, TASK.INF and FORCE.INF,
void check_crews(const Workplace& w, Problems& out);
// EMPLOYEE.INF and EMPLFILE.INF.
void check_employees(const Workplace& w, Problems& out);

// True when `text` is a whole number as a person writes one: digits with an
// optional sign, blanks around them allowed.
bool is_plain_whole(std::string_view text);

}  // namespace crew::checks
