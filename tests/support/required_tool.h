#pragma once

// A test that needs something from outside the build (tmux, pdftotext, jq, a
// locale). Where it is missing the test is skipped and says what to install;
// under CI (CI=true), which installs all of it (.ci/run), it fails instead,
// so that a green run never hides a test that did not run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace crew {

// Whether the tests run under CI.
inline bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

}  // namespace crew

// Ends the test unless `present`: a failure under CI, a skip elsewhere.
// `what` names what is missing, `package` the Debian package that brings it.
// For a test's body or its fixture's SetUp(), not a helper they call (a skip
// there would end only the helper).
#define CREW_REQUIRE_TOOL(present, what, package)                                          \
  do {                                                                                     \
    if (!(present)) {                                                                      \
      if (::crew::in_ci()) {                                                               \
        FAIL() << what << " is missing, though CI installs it (Debian package " << package \
               << ", .ci/run)";                                                            \
      }                                                                                    \
      GTEST_SKIP() << what << " is not installed: install the Debian package " << package; \
    }                                                                                      \
  } while (false)
