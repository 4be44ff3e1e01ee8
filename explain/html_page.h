#pragma once

// --format html: the run as one page for everyone it concerns, on a phone, a
// notice board or paper, self-contained (no other file, font, style, script
// or image), in UTF-8, complete without its script: the heading (the
// workplace by its folder's name, when, the answers), the totals, the
// placements in the order of CREWSET's result listing, the employees without
// work, every vacancy with who asked for it, every employee's part of the
// run, and the data files read with their sizes and SHA-256 digests; each
// employee named linked to their own section. The script adds the search.

#include <string>
#include <vector>

#include "explain/loaded_workplace.h"
#include "explain/run_changes.h"
#include "platform/clock.h"
#include "save/posted_run.h"

namespace crew::explain {

// The page of the run `run` (traced) on `w`, made at `when` in the workplace
// folder `folder` (a host path, UTF-8), which the page names by its last
// part alone; with `record`, the run's entry in the workplace's history and
// its hash (run_sheet.h record_words), beside the data files' digests; with
// `changes`, what changed since the last posting, after the totals. Every
// text of the data files is escaped, so that it reads as typed and never
// becomes markup.
std::string html_page(const LoadedWorkplace& w, const RunOutcome& run, const DateTime& when,
                      const std::string& folder, const RunRecord* record = nullptr,
                      const RunChanges* changes = nullptr);

// The name of the workplace whose folder is `folder`: the last part of its
// path ("shop" for "/srv/crew/shop/").
std::string workplace_name(std::string folder);

// The ids of the employees' sections on the page, by position in seniority
// order: "seniority-44" for the one employee whose seniority is 44 (leading
// zeros aside), "record-12" for an employee whose seniority is not a plain
// number or is shared with another.
std::vector<std::string> employee_anchors(const LoadedWorkplace& w);

}  // namespace crew::explain
