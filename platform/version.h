#pragma once

#include <string>

namespace crew {

// The version of the programs and tools, as the build sets it (the project's
// version in the top-level CMakeLists.txt).
const char* crew_version();

// What --version prints for a program or tool: "crewdata (work-force
// scheduler) 1.0" and a line end.
std::string version_text(const char* program);

}  // namespace crew
