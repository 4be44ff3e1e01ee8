#pragma once

// SCHEDULE on the fake devices with its files in memory: the base of the
// program's tests.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fake/fakes.h"
#include "platform/fake/hooked_keys.h"
#include "platform/fake/screen_recorder.h"
#include "sample/sample.h"
#include "schedule/schedule.h"
#include "tests/support/screen_match.h"

namespace crew {

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct ScheduleRig {
  ScheduleRig() = default;
  // The files in the directory `dir` on disk (files() is then not to be
  // used: fake.files reaches them).
  explicit ScheduleRig(const std::string& dir) : fake(dir) {}
  ScheduleRig(const ScheduleRig&) = delete;
  ScheduleRig& operator=(const ScheduleRig&) = delete;

  MemoryFiles& files() { return *fake.files.memory(); }
  std::string file(const std::string& name) {
    const std::string* bytes = files().get(name);
    return bytes ? *bytes : "<none>";
  }
  // The sample workplace, as `crewdata init` writes it.
  void sample() { ASSERT_TRUE(sample::write_sample(files()).written); }

  // Runs SCHEDULE to its end, or to the key wait after the script (nullopt,
  // the screen as the program left it). A standard error stop fails the test.
  std::optional<ProgramExit> run() {
    recorder.script_done();
    try {
      return run_schedule(devices);
    } catch (const ScriptExhausted&) {
      return std::nullopt;
    }
  }
  const Screen& screen() const { return fake.screen(); }
  FakeKeys& keys() { return fake.keys; }
  std::string row(int r) const { return screen_text(fake.screen(), r); }
  // Row r without its trailing blanks, on the last screen or on the screen
  // where SCHEDULE waited for key n of the script (0 = the first key).
  std::string text(int r) const { return trimmed(fake.screen(), r); }
  std::string text(std::size_t n, int r) const {
    const Screen* s = recorder.before_key(n);
    return s ? trimmed(*s, r) : "<no screen before key " + std::to_string(n) + ">";
  }
  // The message row's line, with the row above when the message takes two
  // rows (a row in the highlight colour that the message row goes on from).
  std::string message() const {
    const Screen& s = fake.screen();
    const std::uint8_t high = s.cell(24, 1).attr;
    const std::string above = trimmed(s, 23);
    bool part = !above.empty() && static_cast<int>(above.size()) > 60;
    for (int c = 1; part && c <= static_cast<int>(above.size()); ++c) {
      part = s.cell(23, c).attr == high || s.cell(23, c).ch == ' ';
    }
    return part ? above + " " + trimmed(s, 24) : trimmed(s, 24);
  }
  // The number of the first key of the script, from key `from`, that
  // SCHEDULE waited for on a screen whose row r holds `what`.
  std::size_t key_showing(int r, const std::string& what, std::size_t from = 0) const {
    for (std::size_t n = from; recorder.before_key(n); ++n) {
      if (text(n, r).find(what) != std::string::npos) return n;
    }
    ADD_FAILURE() << "no screen shows \"" << what << "\" on row " << r;
    return from;
  }
  static std::string trimmed(const Screen& s, int r) {
    std::string t = screen_text(s, r);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }

  FakeDevices fake;
  HookedKeys hooked{fake.keys};
  ScreenRecorder recorder{fake.keys};
  Devices& devices = fake.use(hooked).use(recorder).devices();
};

// The error tune of SCHEDULE, as CREWSET's: one C of half a second.
inline Tone error_note() { return Tone{1047, 0.5 * 7 / 8, 0.5 / 8}; }

}  // namespace crew
