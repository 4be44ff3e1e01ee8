#pragma once

// A workplace in a temporary directory and CREWSET on the fake devices, with
// every screen the program showed before a key wait recorded.

#include <string>
#include <string_view>

#include "crewset/crewset.h"
#include "platform/fake/fakes.h"
#include "platform/fake/screen_recorder.h"
#include "platform/fatal_stop.h"
#include "tests/support/workplace_files.h"

namespace crew {

struct CrewsetRig {
  explicit CrewsetRig(const WorkplaceFiles& w) { w.write_to(dir); }

  // Runs CREWSET with these keys; its end, or the standard error stop.
  ProgramExit run(std::string_view script) {
    keys.type(script);
    renderer.script_done();
    return run_crewset(devices);
  }
  const Screen& screen() const { return console.screen(); }
  const Screen& before_key(std::size_t n) const {
    static const Screen none;
    const Screen* s = renderer.before_key(n);
    return s ? *s : none;
  }

  TempDir dir;
  FakeDevices fake{dir.path()};
  FakeKeys& keys = fake.keys;
  ScreenRecorder renderer{keys};
  FakeSpeaker& speaker = fake.speaker;
  FakeClock& clock = fake.clock;
  FakePrinter& printer = fake.printer;
  FakeFiles& files = fake.files;
  FakeProgramRunner& programs = fake.programs;
  FakeMemory& memory = fake.memory;
  Console& console = fake.console;
  Devices& devices = fake.use(renderer).devices();
};

}  // namespace crew
