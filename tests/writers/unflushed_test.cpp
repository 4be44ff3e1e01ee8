// Every writer tells a save whose folder could not be flushed to the disk:
// the file is written, but may not survive a power loss.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>

#include "crewset/crewset.h"
#include "platform/fake/fakes.h"
#include "platform/fake/stop_of.h"
#include "platform/fatal_stop.h"
#include "sample/sample.h"
#include "schedule/schedule.h"
#include "tests/support/screen_match.h"
#include "transfer/transfer.h"

namespace crew {
namespace {

// Makes the first folder flush fail with an I/O error and checks that the warning reaches the user
// by whatever way each writer has. SCHEDULE is judged by the screen it leaves, CREWSET by the
// message of its fatal stop, and the import by the problems in its result. Each case builds its
// own fake devices or files, so a failure set in one cannot reach the next.
const char* const kPowerLoss = "may not survive a power loss";

// Runs the program until its key script runs out; the screen it left.
std::string run_until_keys_run_out(ProgramExit (*run)(Devices&), FakeDevices& fake,
                                   const char* keys) {
  fake.keys.type(keys);
  std::string screens;
  try {
    run(fake.devices());
  } catch (const ScriptExhausted&) {
  }
  // Rows count from 1, and each ends in a newline, so a message is found only if it stands whole
  // on one row.
  for (int r = 1; r <= 25; ++r) screens += screen_text(fake.screen(), r) + "\n";
  return screens;
}

TEST(Unflushed, EveryWriterTellsAFolderThatCouldNotBeFlushed) {
  {
    SCOPED_TRACE("SCHEDULE's work-force screen");
    FakeDevices fake;
    ASSERT_TRUE(sample::write_sample(*fake.files.memory()).written);
    // Set after the sample is written and before the program runs, so that it is the program's
    // save that meets it.
    fake.files.fail_nth(FileOp::kFolderSync, 1, EIO);
    const std::string screen = run_until_keys_run_out(run_schedule, fake, "wrs");
    EXPECT_NE(screen.find("FORCE.INF saved, unflushed (Device I/O error): may not survive a "
                          "power loss"),
              std::string::npos)
        << screen;
  }
  {
    SCOPED_TRACE("SCHEDULE's first start");
    FakeDevices fake;
    fake.files.fail_nth(FileOp::kFolderSync, 1, EIO);
    const std::string screen = run_until_keys_run_out(run_schedule, fake, "n");
    EXPECT_NE(screen.find(kPowerLoss), std::string::npos) << screen;
  }
  {
    SCOPED_TRACE("CREWSET's work-force entry");
    FakeDevices fake;
    ASSERT_TRUE(sample::write_sample(*fake.files.memory()).written);
    fake.files.fail_nth(FileOp::kFolderSync, 1, EIO);
    fake.keys.type("f3\r\r");
    // Stays empty if the keys run out first, so the assertion below reports a missing stop.
    std::optional<FatalStop> stop;
    try {
      stop = stop_of([&] { run_crewset(fake.devices()); });
    } catch (const ScriptExhausted&) {
    }
    ASSERT_TRUE(stop);
    EXPECT_NE(stop->message().find(kPowerLoss), std::string::npos) << stop->message();
  }
  {
    SCOPED_TRACE("crewdata import");
    FakeFiles files{std::set<char>{}};
    ASSERT_TRUE(sample::write_sample(*files.memory()).written);
    files.fail_nth(FileOp::kFolderSync, 1, EIO);
    const transfer::ImportResult r =
        transfer::import_csv(files, DataFile::kForce, "\"task\"\r\n\"1\"\r\n", "new.csv");
    // The file still counts as written; the failed flush is its one problem.
    EXPECT_EQ(r.written, "FORCE.INF");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].what.find(kPowerLoss), std::string::npos) << r.problems[0].what;
  }
}

}  // namespace
}  // namespace crew
