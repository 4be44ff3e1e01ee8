#pragma once

// The section of the page that tells what changed since the last posting.

#include "explain/html_writer.h"
#include "explain/run_changes.h"

namespace crew::explain {

// Writes the section "Changes since the last posting" (id "changes"): the
// posting compared with, the summary, a table of the employees whose
// placement changed (as posted, now, why, and the edits of their record),
// the positions whose filling changed and the data changes behind them.
void write_changes_section(HtmlWriter& h, const RunChanges& c);

}  // namespace crew::explain
