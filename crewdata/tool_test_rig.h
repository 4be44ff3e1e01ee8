#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "crewdata/commands.h"

namespace crew::crewdata {

// What one run of the data tool did: its exit status and what it wrote.
struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

// The data tool run on `args` with `input` on standard input, its folders'
// files as `files_of` gives them (by default the host's).
inline ToolRun run_tool(const std::vector<std::string>& args, const std::string& input = "",
                        const FilesOfFolder& files_of = nullptr) {
  std::istringstream in(input);
  std::ostringstream out, err;
  ToolRun r;
  r.status = run_crewdata(args, in, out, err, files_of);
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace crew::crewdata
