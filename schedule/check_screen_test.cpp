// The check on screen: the same findings as `crewdata check`, one a row.
#include "schedule/check_screen.h"

#include <gtest/gtest.h>

#include "checks/check.h"
#include "reading/workplace_reader.h"
#include "schedule/schedule_test_rig.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

struct CheckScreenTest : ScheduleRig, ::testing::Test {
  CheckScreenTest() {
    sample();
    // Twenty jobs, each with a base wage that is not a number: one finding
    // each.
    std::string jobs = "20\r\n";
    for (int j = 1; j <= 20; ++j) {
      jobs += std::to_string(j) + ",\"1\",\"Job " + std::to_string(j) + "\",\"$" +
              std::to_string(j) + ".00\"\r\n";
    }
    files().put("JOBLIST.INF", jobs);
  }
  // A finding's row: a blank, then its text cut to the row.
  static std::string row_of(const reading::Problem& p) {
    std::string t = " " + p.text().substr(0, 78);
    while (t.back() == ' ') t.pop_back();
    return t;
  }
  reading::Problems findings() {
    reading::WorkplaceReader reader(files());
    return checks::check_workplace(reading::load_workplace(reader), files());
  }
};

TEST_F(CheckScreenTest, ListsTheFindingsOfTheCheckOneARow) {
  keys().type("c").key(KeyEvent::kPageDown).key(KeyEvent::kEnd);
  run();
  const reading::Problems all = findings();
  ASSERT_EQ(all.size(), 20u);
  EXPECT_EQ(all[0].text(),
            "JOBLIST.INF, job 1, base wage: \"$1.00\" is not a number: the costs "
            "count it as 0");
  const Screen& first = *recorder.before_key(1);
  EXPECT_EQ(trimmed(first, 2), blanks(25) + "\xba * CHECK OF THE DATA FILES * \xba");
  EXPECT_EQ(trimmed(first, 4), "20 findings, as crewdata check lists them:");
  for (int r = 0; r < 15; ++r) {
    EXPECT_EQ(trimmed(first, 5 + r), row_of(all[static_cast<std::size_t>(r)]));
  }
  // The finding under the cursor in full below the list.
  EXPECT_EQ(trimmed(first, 20), all[0].text());
  EXPECT_EQ(trimmed(first, 21), "");
  EXPECT_EQ(trimmed(first, 23), "lines 1-15 of 20");
  EXPECT_EQ(trimmed(first, 25),
            "/ ? n N find  & only  g G go  Space tag  p print  F1 keys  Esc back");
  // PgDn: the next fifteen, as far as there are; End: the last.
  EXPECT_EQ(text(2, 5), row_of(all[5]));
  EXPECT_EQ(recorder.before_key(2)->cell(15, 2).attr, attr_of(0, 7)) << "finding 16";
  EXPECT_EQ(text(19), row_of(all[19]));
  EXPECT_EQ(screen().cell(19, 2).attr, attr_of(0, 7));
  // A finding longer than a row, broken at a blank.
  EXPECT_EQ(text(20),
            "JOBLIST.INF, job 20, base wage: \"$20.00\" is not a number: the costs count it as");
  EXPECT_EQ(text(21), "0");
}

TEST_F(CheckScreenTest, EscGoesBackToTheMenu) {
  keys().type("c\x1b");
  run();
  EXPECT_EQ(text(5), blanks(28) + "Schedule the work force");
  EXPECT_EQ(text(20), " The check has 20 findings to look at: press c");
}

TEST(CheckScreen, SaysWhenThereIsNothingToFind) {
  ScheduleRig rig;
  rig.sample();
  rig.keys().type("c");
  rig.run();
  EXPECT_EQ(rig.text(4),
            "No problems: the programs load every file and use every value as it reads");
  EXPECT_EQ(rig.text(5), "");
}

}  // namespace
}  // namespace crew
