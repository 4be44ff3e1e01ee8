#pragma once

#include "platform/files.h"
#include "reading/problem.h"
#include "reading/workplace.h"

namespace crew::checks {

// The histories of a workplace as the check finds them: a log that is
// damaged (an entry changed, taken out, put in or moved, a line that is no
// entry) is a problem of its own, naming where, and so is one that cannot be
// read. Reads each log whole, so it is not part of check_workplace, which
// the editors run at every save.
void check_histories(const reading::Workplace& w, Files& files, reading::Problems& out);

}  // namespace crew::checks
