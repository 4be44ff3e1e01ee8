/*
 * Builds the version line from the program's name and the CREW_VERSION macro.
 */
#include "platform/version.h"

namespace crew {

const char* crew_version() { return CREW_VERSION; }

std::string version_text(const char* program) {
  return std::string(program) + " (work-force scheduler) " + crew_version() + "\n";
}

}  // namespace crew
