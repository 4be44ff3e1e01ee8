#pragma once

// crewrun on a workplace written into a temporary folder, its output and
// errors collected, the printer and the clock fakes.

#include <sstream>
#include <string>
#include <vector>

#include "crewrun/crewrun.h"
#include "platform/fake/fakes.h"
#include "tests/support/workplace_files.h"

namespace crew::crewrun {

struct CrewrunRig {
  explicit CrewrunRig(const WorkplaceFiles& w) { w.write_to(dir); }
  CrewrunRig() = default;

  int run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return crewrun_main(args, context, out, err);
  }
  std::string output() const { return out.str(); }
  std::string errors() const { return err.str(); }

  TempDir dir;
  FakeFiles files{dir.path()};
  FakeClock clock;
  FakePrinter printer;
  CrewrunContext context{files, clock, [this]() -> PrinterSink& { return printer; }, "/srv/shop",
                         dir.path()};
  std::ostringstream out;
  std::ostringstream err;
};

// The text with every run of blanks and line ends made one blank, so that
// sentences can be found whatever the line breaks.
inline std::string flat(const std::string& text) {
  std::string out;
  for (char ch : text) {
    const bool blank = ch == ' ' || ch == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : ch;
  }
  return out;
}

// The lines of the text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace crew::crewrun
