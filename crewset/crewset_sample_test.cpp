// Scheduling runs on the sample workplace, with every pair of answers: the
// rules that hold for any run are checked on what each run left.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "crewset/crewset_startup.h"
#include "crewset/crewset_state.h"
#include "crewset/crewset_test_rig.h"
#include "crewset/main_menu.h"
#include "crewset/scheduling_run.h"
#include "data/numeric.h"
#include "sample/sample.h"
#include "shell/data_routines.h"
#include "shell/startup.h"

namespace crew {
namespace {

struct SampleRig {
  SampleRig() {
    const sample::InitResult init = sample::write_sample(dir.path());
    EXPECT_TRUE(init.written);
    bind_data_routines(sh, st.data);
  }
  TempDir dir;
  FakeDevices fake{dir.path()};
  Shell sh{fake.devices(), ProgramKind::kCrewset};
  CrewsetState st{sh};
};

TEST(CrewsetOnTheSample, EveryRunKeepsTheRulesOfTheAssignment) {
  for (const char* answers : {"nn", "yn", "ny", "yy"}) {
    SCOPED_TRACE(answers);
    SampleRig rig;
    // The answers, no printout, then as many keys as the listing's pages need.
    rig.fake.keys.type(std::string(answers) + "n" + std::string(30, ' '));
    crewset_shell_startup(rig.sh);
    ASSERT_FALSE(crewset_startup(rig.st));
    scheduling_run(rig.st);

    const CrewsetState& st = rig.st;
    const SchedulingTables& t = st.run.tables;
    const bool permfirst = answers[0] == 'y';
    ASSERT_GT(t.totalopen, 0);
    EXPECT_GT(t.filledcount, 0);
    EXPECT_NE(st.run.lastscanned, 0);

    std::set<int> holders;
    int held = 0;
    for (int s = 0; s <= 4; ++s) {
      for (int j = 0; j <= 100; ++j) {
        for (int k = 1; k <= 20; ++k) {
          const int e = t.slottable(s, j, k);
          if (e == 0) continue;
          ++held;
          EXPECT_TRUE(holders.insert(e).second) << "record " << e << " holds two positions";
          EXPECT_GE(s, 1) << "shift 0 is never filled";
          EXPECT_EQ(t.assignedjob(e), j);
          EXPECT_EQ(t.assignedshift(e), s);
          const EmployeeRecord r = st.data.emplfile->read(e);
          EXPECT_GE(numeric_value(r.seniority), 1) << "record " << e;
          const double prefjob = whole_value(r.prefjob);
          EXPECT_FALSE(prefjob >= 1 && prefjob <= 3) << "record " << e;
          const bool chosen = r.jobchoices.find(static_cast<char>(32 + j)) != std::string::npos;
          EXPECT_TRUE(chosen || (permfirst && prefjob == j))
              << "record " << e << " got job " << j << ", neither chosen nor preferred";
        }
      }
    }
    EXPECT_EQ(held, t.filledcount);
    for (int e = 1; e <= st.data.emplcount; ++e) {
      if (t.assignedjob(e) != 0) {
        EXPECT_TRUE(holders.count(e)) << "record " << e << " has a job but no slot";
      }
    }
  }
}

TEST(CrewsetOnTheSample, TheWholeProgramRunsAndHandsBack) {
  TempDir dir;
  ASSERT_TRUE(sample::write_sample(dir.path()).written);
  FakeDevices fake(dir.path());
  // A run with both priorities and no printout, the listing's pages, the
  // results menu left by "m", then "r".
  fake.keys.type("syyn" + std::string(30, ' ') + "gmr");
  const ProgramExit end = run_crewset(fake.devices());
  ASSERT_TRUE(end.next_program);
  EXPECT_EQ(fake.programs.looked_up, (std::vector<std::string>{"SCHEDULE"}));
}

}  // namespace
}  // namespace crew
