#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A count as a person reads it, in groups of three digits: "3,145,700".
std::string thousands(std::int64_t n);

// The problems as a list shows them: of each file at most `per_file`, in
// their order, and then for each file with more a line that counts the
// rest ("EMPLFILE.INF: and 3,145,700 more"), so that a list stays short
// whatever the data.
std::vector<std::string> bounded_lines(const Problems& problems, std::size_t per_file);

}  // namespace crew::checks
