#pragma once

#include <string>
#include <string_view>

namespace crew::crewprint {

// Sends a PDF document to a CUPS printer as one job: runs `lp` (looked up on
// PATH, started without a shell) with the queue (`-d QUEUE`, none for the
// default printer) and the job's title, and feeds the document to its
// standard input. lp's own output and messages pass through to ours.
// Returns an empty text when lp took the job, otherwise what went wrong
// ("lp refused the job (exit status 1)").
std::string send_to_lp(std::string_view pdf, const std::string& queue, const std::string& title);

}  // namespace crew::crewprint
