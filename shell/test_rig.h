#pragma once

// A shell on the fake devices, in a temporary directory: the base of every
// test above the platform layer.

#include <map>
#include <string>

#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
#include "shell/shell.h"
#include "tests/support/screen_match.h"

namespace crew {

struct ShellRig {
  explicit ShellRig(ProgramKind program = ProgramKind::kCrewset) : sh(fake.devices(), program) {}

  const Screen& screen() const { return fake.screen(); }
  std::string printed() const { return fake.printer.bytes; }

  TempDir dir;
  FakeDevices fake{dir.path()};
  Shell sh;
};

}  // namespace crew
