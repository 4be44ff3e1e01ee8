// A save refused because another program changed the file: the edit put
// onto the file as it now is, field by field, the fields both changed named
// and the other's values kept; nothing written until the user saves.
#include "schedule/save_merge.h"

#include <gtest/gtest.h>

#include "schedule/schedule_test_rig.h"

namespace crew {
namespace {

struct SaveMergeTest : ScheduleRig, ::testing::Test {
  SaveMergeTest() {
    sample();
    jobs = file("JOBLIST.INF");
  }
  // The job list with `from` replaced by `to`.
  std::string jobs_with(const std::string& from, const std::string& to) const {
    std::string j = jobs;
    j.replace(j.find(from), from.size(), to);
    return j;
  }
  // At the first "s" of the job list, another program writes `theirs`.
  void other_writes_at_save(const std::string& theirs) {
    hooked.on_key = [this, theirs, done = false](const KeyEvent& e) mutable {
      if (e.kind == KeyEvent::Kind::kChar && e.code == 's' && !done &&
          row(2).find("* JOBS *") != std::string::npos) {
        files().put("JOBLIST.INF", theirs);
        done = true;
      }
    };
  }
  std::string jobs;
};

TEST_F(SaveMergeTest, ChangesApartBothLandAndNothingIsWrittenUntilTheUserSaves) {
  // On screen: job 1's description; meanwhile another program changes job
  // 2's wage.
  const std::string theirs = jobs_with("\"24.75\"", "\"25.00\"");
  other_writes_at_save(theirs);
  keys().type("j\r\t").key(KeyEvent::kEnd);
  keys().type(
      "s and planner\x1bs"
      "y");
  keys().key(KeyEvent::kDown);
  keys().type("s");
  run();
  const std::size_t asked = key_showing(24, "Put your changes onto the file as it is now (Y/N) ?");
  EXPECT_EQ(text(asked, 23),
            "JOBLIST.INF was changed by another program since it was read: nothing was saved");
  EXPECT_EQ(text(asked + 1, 24),
            "Your changes are put onto JOBLIST.INF as it is now: s saves them");
  EXPECT_NE(text(asked + 1, 23).find("changed, not saved"), std::string::npos)
      << text(asked + 1, 23);
  EXPECT_EQ(text(24), "Saved JOBLIST.INF (the old one is JOBLIST.BAK)");
  EXPECT_EQ(file("JOBLIST.BAK"), theirs) << "the save replaced the file as the other left it";
  const std::string saved = file("JOBLIST.INF");
  EXPECT_NE(saved.find("\"Supervisors and planner\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"Union steward\",\"25.00\""), std::string::npos) << saved;
}

TEST_F(SaveMergeTest, AFieldBothChangedKeepsTheOthersValueAndIsNamed) {
  // Job 1's description both ways, and job 3's wage on screen alone.
  const std::string theirs = jobs_with("\"Supervisor\"", "\"Shift lead\"");
  other_writes_at_save(theirs);
  keys().type("j\r\t").key(KeyEvent::kEnd).type("s\x1b");
  keys().key(KeyEvent::kDown).key(KeyEvent::kDown);
  keys().type("\r\t\t\b\b\b\b\b27.90\x1b");
  keys().type("sy\x1bs");
  run();
  const std::size_t y = key_showing(2, "* CHANGED BY BOTH *");
  EXPECT_EQ(text(y, 4), "Another program changed 1 field of JOBLIST.INF too: its value is kept.");
  EXPECT_EQ(text(y, 6), " job 1           description    Supervisor   Supervisors  Shift lead");
  EXPECT_EQ(text(y + 1, 24),
            "Put onto JOBLIST.INF as it is now, but for 1 field changed by both: s saves");
  const std::string saved = file("JOBLIST.INF");
  EXPECT_NE(saved.find("\"Shift lead\""), std::string::npos) << "the other's value kept";
  EXPECT_NE(saved.find("\"Trainer\",\"27.90\""), std::string::npos) << saved;
}

}  // namespace
}  // namespace crew
