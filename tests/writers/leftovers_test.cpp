// Every program removes, as it starts, the temporaries that writers cut
// short left in the workplace: in the folders of the data files and in
// PRINTOUT; a temporary newer than the program's start, another program's
// at work, stays.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "crewlist/crewlist.h"
#include "crewset/crewset.h"
#include "platform/fake/fakes.h"
#include "sample/sample.h"
#include "schedule/schedule.h"

namespace crew {
namespace {

TEST(Leftovers, EveryProgramRemovesTheStaleTemporariesOfTheWorkplaceAsItStarts) {
  static const struct {
    const char* name;
    ProgramExit (*run)(Devices&);
  } programs[] = {{"CREWSET", run_crewset}, {"CREWLIST", run_crewlist}, {"SCHEDULE", run_schedule}};
  const char* const stale[] = {"FORCE.INF.crewtmp-Ab12Cd", "EMPLFILE.BAK.crewtmp-Cd34Ef",
                               "PRINTOUT/20261224-142501-001.pdf.crewtmp-Gh78Ij"};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.name);
    TempDir dir;
    ASSERT_TRUE(sample::write_sample(dir.path()).written);
    dir.make_subdir("PRINTOUT");
    timespec hour_ago[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    for (const char* name : stale) {
      dir.write(name, "part");
      ::utimensat(AT_FDCWD, (dir.path() + "/" + name).c_str(), hour_ago, 0);
    }
    timespec later[2] = {{std::time(nullptr) + 60, 0}, {std::time(nullptr) + 60, 0}};
    dir.write("TASK.INF.crewtmp-Ef56Gh", "another program's, at work");
    ::utimensat(AT_FDCWD, (dir.path() + "/TASK.INF.crewtmp-Ef56Gh").c_str(), later, 0);
    FakeDevices fake(dir.path());
    EXPECT_THROW(p.run(fake.devices()), ScriptExhausted);  // at its first key wait
    for (const char* name : stale) EXPECT_FALSE(dir.read(name)) << name;
    EXPECT_TRUE(dir.read("TASK.INF.crewtmp-Ef56Gh"));
  }
}

}  // namespace
}  // namespace crew
