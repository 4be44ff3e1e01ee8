#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explain/loaded_workplace.h"
#include "explain/report_format.h"
#include "explain/supposition.h"

namespace crew::crewrun {

using explain::Answers;
using explain::Format;

// What crewrun is asked to show.
enum class Report {
  kPlacements,
  kExplain,
  kVacancies,
  kCompare,
  kSheet,
  kChanges,  // --changes: since a posting
  kNotices,  // --notices: the slips of the changes since a posting, printed
  kPost,     // --post: the run posted, its page written and its roster printed
  kHelp,
  kVersion
};

struct Options {
  Report report = Report::kPlacements;
  Format format = Format::kText;
  bool page = false;                  // --format html: the run as one page
  Answers answers;                    // --permanent-first and --shift-first
  bool answers_given = false;         // both were given (--changes and --notices: else as posted)
  std::string who;                    // --explain WHO, as typed (UTF-8)
  std::vector<Answers> runs;          // --compare: the answers given; empty for all four
  bool print = false;                 // --sheet --print
  std::optional<std::int64_t> since;  // --since ENTRY: the posting compared with
  bool notices = false;               // --post --notices: the slips since the posting before
  std::string output;  // -o FILE: the file the report goes to instead of standard output
  // --suppose, --suppose-work-force, --suppose-job, in the order given.
  std::vector<explain::Supposition> suppositions;
};

// The options of a command line (without the program name), or what is wrong
// with it.
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};
ParsedOptions parse_options(const std::vector<std::string>& args);

// The text of --help.
const std::string& usage_text();

}  // namespace crew::crewrun
