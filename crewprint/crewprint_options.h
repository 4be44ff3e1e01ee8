#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/paper.h"

namespace crew::crewprint {

// What crewprint was asked to do.
struct CrewprintOptions {
  enum class Mode { kPdf, kPng, kLp, kInto, kHelp, kVersion };
  Mode mode = Mode::kPdf;
  std::string input = "-";  // the captured byte stream; "-" is standard input
  std::string output;       // kPdf: the PDF file, "-" for standard output
  std::string png_dir;      // kPng: the directory for the pages
  std::string queue;        // kLp: the CUPS queue, empty for the default one
  std::string into_dir;     // kInto: the folder that takes one new PDF file per stream
  const pages::Paper* paper = &pages::kLetter;
};

// The options of the command line (without the program name), or nullopt
// with the reason in `problem` when they make no sense.
std::optional<CrewprintOptions> parse_crewprint_options(const std::vector<std::string>& args,
                                                        std::string* problem);

// The text of --help.
extern const char* const kCrewprintUsage;

}  // namespace crew::crewprint
