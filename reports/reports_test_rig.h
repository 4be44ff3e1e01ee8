#pragma once

// What the tests of CREWLIST's reports share: a CREWLIST shell with its state
// on the fake devices, and ways to write the printer bytes they expect.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/fake/stop_of.h"
#include "platform/fatal_stop.h"
#include "reports/crewlist_state.h"
#include "shell/data_routines.h"
#include "shell/escape.h"
#include "tests/support/screen_match.h"

namespace crew {

// The date every test prints: 7 March 1987, 14:05:09.
inline const DateTime kTestTime{1987, 3, 7, 14, 5, 9};
inline constexpr const char* kTestDate = "03-07-1987";

// A CREWLIST shell with its tables on fake devices, in a temporary directory
// whose drive B: is its subdirectory "bdrive".
struct CrewlistRig {
  CrewlistRig()
      : bdir(dir.make_subdir("bdrive")),
        fake(dir.path(), {{'B', bdir}}),
        sh(fake.devices(), ProgramKind::kCrewlist),
        st(sh) {
    bind_data_routines(sh, st.data);
    fake.clock.set(kTestTime);
  }

  const Screen& screen() const { return fake.screen(); }
  std::string printed() const { return fake.printer.bytes; }

  void job(int n, std::string bracket, std::string description, std::string wage) {
    st.data.jobtable.set(n, Job{std::move(bracket), std::move(description), std::move(wage)});
  }
  // Appends a task to the task table; returns its number.
  int task(std::string name, std::string code) {
    const int t = ++st.data.tasktable.taskcount;
    st.data.tasktable.set(t, Task{std::move(name), std::move(code)});
    return t;
  }

  TempDir dir;
  std::string bdir;
  FakeDevices fake;
  Shell sh;
  CrewlistState st;
};

// True when `run` leaves for the menu ("m" at a key wait).
inline bool escapes_to_menu(const std::function<void()>& run) {
  try {
    run();
  } catch (const MenuEscape&) {
    return true;
  }
  return false;
}

// True when row 2 of the screen shows `title` framed by "box".
inline bool boxed(const Screen& screen, const std::string& title) {
  return screen_text(screen, 2).find("\xba * " + title + " * \xba") != std::string::npos;
}

// ---- expected printer bytes

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A printed line laid out by columns: each text starts at its column (counted
// from 1), blanks fill the gaps. REQUIRES: the texts are in column order and
// do not overlap.
inline std::string at_columns(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string line;
  for (const auto& [column, text] : pieces) {
    EXPECT_LE(static_cast<int>(line.size()), column - 1) << "overlap at column " << column;
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

inline const std::string kCrLf = "\r\n";

// The date heading of "prtdate" on the test date.
inline std::string date_heading() {
  return kCrLf + kCrLf + "\x0e" + blanks(11) + kTestDate + kCrLf + kCrLf + "\x14" + kCrLf;
}

// The heading of a task as `taskheading` prints it from column `column`.
inline std::string heading_bytes(int column, const std::string& text) {
  return kCrLf + kCrLf + blanks(column - 1) + std::string("\x1b-\x01", 3) + text +
         std::string("\x1b-\x00", 3) + kCrLf;
}

// Checks printer bytes exactly, showing control bytes readably on failure.
inline ::testing::AssertionResult bytes_are(const std::string& actual,
                                            const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure()
         << "first difference at byte " << at << "\n  expected: " << dump_bytes(expected)
         << "\n  actual:   " << dump_bytes(actual);
}

}  // namespace crew
