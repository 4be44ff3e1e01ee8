// The work force on screen: the sample's rows and totals, editing and saving,
// the refusals, and the saves that another program's change keeps out.
#include "schedule/work_force_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include "crewlist/crewlist.h"
#include "crewset/crewset.h"
#include "schedule/schedule_test_rig.h"
#include "tests/support/limits_workplace.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

const char* const kSampleForce = "\"efgghijklmnoqrrs\"\r\n";

struct WorkForceTest : ScheduleRig, ::testing::Test {
  WorkForceTest() { sample(); }
};

TEST_F(WorkForceTest, TheSampleWorkForceWithTheCostsCrewlistReports) {
  keys().type("w");
  run();
  EXPECT_TRUE(rows_are(screen(), 2, {blanks(31) + "\xba * WORK FORCE * \xba"}));
  // Task 1: 2 of job 7 at 13.60, 2 of job 4 at 14.85 and 2 of job 19 at 11.95
  // an hour; task 3 twice, as FORCE.INF holds it.
  EXPECT_TRUE(rows_are(
      screen(), 4,
      {"  No Name                   Shift  Crews                               Per hour",
       "   1 Receiving dock         Days   2 of job 7, 2 of job 4, 2 of job 19   $80.80",
       "   2 Shipping dock          Days   2 of job 6, 3 of job 8, 1 of job 4    $73.40",
       "   3 Order picking          Days   4 of job 5, 2 of job 13               $59.00",
       "   3 Order picking          Days   4 of job 5, 2 of job 13               $59.00"}));
  // Crews that do not fit their column end with "...".
  EXPECT_EQ(text(16), "  11 Production line        Swing  " +
                          fit("2 of job 18, 1 of job 14 ...", 35) + "   $68.45");
  EXPECT_EQ(screen().cell(5, 2).attr, attr_of(0, 7)) << "the cursor on the first row";
  // The totals as counted by hand (see ScheduleStatus) ...
  EXPECT_EQ(text(21), "Positions by shift:  Days 32  Swing 13  Grave 9  Relief 8");
  EXPECT_TRUE(row(22).starts_with("Tasks 16 (at most 255)   Positions 62   Per hour $851.60"));
  EXPECT_TRUE(rows_are(
      screen(), 25,
      {"\x18\x19 PgUp PgDn move  a add  r remove  u d up/down  s save  h history  Esc back"}));

  // ... and as CREWLIST's work-force report prints them.
  FakeDevices list;
  ASSERT_TRUE(sample::write_sample(*list.files.memory()).written);
  list.keys.type("wq");
  run_crewlist(list.devices());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(list.printer.bytes, m,
                                std::regex("The grand total for is +(\\$[0-9.]+) for +([0-9]+) "
                                           "employees")))
      << dump_bytes(list.printer.bytes);
  EXPECT_NE(row(22).find("Positions " + m[2].str() + " "), std::string::npos) << row(22);
  EXPECT_NE(row(22).find("Per hour " + m[1].str()), std::string::npos) << row(22);
}

TEST_F(WorkForceTest, AddRemoveMoveAndSaveWriteWhatCrewsetsEntryWrites) {
  // Tasks 1, 2, 3, 3, 4 ... 15: remove task 1, move the second 3 up above 2,
  // and add task 12 (typed) after the last row.
  keys().type("wr").key(KeyEvent::kDown).type("u").key(KeyEvent::kEnd).type("a12\r").type("s");
  run();
  // Tasks 3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 14, 15, 12: each as the
  // character of code 100 + its number, between double quotes, then CR LF.
  const std::string expected = "\"gfghijklmnoqrrsp\"\r\n";
  EXPECT_EQ(file("FORCE.INF"), expected) << dump_bytes(file("FORCE.INF"));
  EXPECT_EQ(file("FORCE.BAK"), kSampleForce);
  EXPECT_EQ(text(24), "Saved FORCE.INF (the old one is FORCE.BAK)");
  EXPECT_FALSE(row(22).find("changed, not saved") != std::string::npos);

  FakeDevices set;
  ASSERT_TRUE(sample::write_sample(*set.files.memory()).written);
  set.keys.type("f");
  for (int t : {3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 14, 15, 12}) {
    set.keys.type(std::to_string(t) + "\r");
  }
  set.keys.type("\rq");
  run_crewset(set.devices());
  EXPECT_EQ(*set.files.memory()->get("FORCE.INF"), expected);
}

TEST_F(WorkForceTest, TheChooserListsEveryTaskAndJumpsToATypedNumber) {
  // 1, then 2 makes 12; 6 would make 126, beyond the 15 tasks, and is
  // refused; Esc goes back to the list without a task.
  keys().type("wa126\x1b");
  run();
  const Screen& chooser = *recorder.before_key(3);
  EXPECT_EQ(trimmed(chooser, 2), blanks(22) + "\xba * ADD A TASK TO THE WORK FORCE * \xba");
  EXPECT_TRUE(trimmed(chooser, 19)
                  .starts_with("  15 New hire orientation   Days   1 of job 3, 1 of job 16"));
  EXPECT_EQ(chooser.cell(5, 2).attr, attr_of(0, 7)) << "task 1 under the cursor";
  EXPECT_EQ(text(3, 21), " Task number: 1");
  EXPECT_EQ(text(4, 21), " Task number: 12");
  EXPECT_EQ(screen_text(*recorder.before_key(4), 16, 2, 3), " 12");
  EXPECT_EQ(recorder.before_key(4)->cell(16, 2).attr, attr_of(0, 7)) << "task 12 under the cursor";
  EXPECT_EQ(text(5, 21), " Task number: 12");
  EXPECT_TRUE(text(22).starts_with("Tasks 16 (at most 255)")) << "nothing added";
  EXPECT_EQ(file("FORCE.INF"), kSampleForce);
}

// No digit of a typed number is dropped: 16 among 15 tasks stays 16 and is
// refused with the count, never cut into task 1; so is 99; a number that
// names a task is added.
TEST_F(WorkForceTest, TwoDigitTaskNumbersAreTakenWholeOrRefusedWithTheCount) {
  keys().type("wa16\r\b0\r");
  keys().type("a99\r\x1b");
  run();
  EXPECT_EQ(text(4, 21), " Task number: 16") << "the 6 is kept";
  EXPECT_EQ(text(4, 24), "There is no task 16: TASK.INF holds 15 tasks, 1 to 15");
  EXPECT_EQ(text(5, 24), "There is no task 16: TASK.INF holds 15 tasks, 1 to 15")
      << "Enter adds no other task";
  EXPECT_EQ(text(6, 21), " Task number: 1");
  EXPECT_EQ(text(7, 21), " Task number: 10");
  EXPECT_EQ(text(8, 24), "Task 10 added as row 2");
  EXPECT_EQ(text(11, 24), "There is no task 99: TASK.INF holds 15 tasks, 1 to 15");
  EXPECT_EQ(text(12, 24), "There is no task 99: TASK.INF holds 15 tasks, 1 to 15");
  EXPECT_TRUE(text(22).starts_with("Tasks 17 (at most 255)")) << "task 10 alone added";
}

TEST_F(WorkForceTest, AWorkForceCrewsetsRunWouldRefuseIsMarkedAndNotSaved) {
  // Task 3 asks for 4 of job 5 on Days: with the sample's two, four more make
  // 24 positions of one job on one shift, and a run holds 20.
  keys().type("w").key(KeyEvent::kEnd);
  for (int i = 0; i < 4; ++i) keys().type("a3\r");
  keys().type("s");
  run();
  EXPECT_EQ(file("FORCE.INF"), kSampleForce);
  EXPECT_EQ(file("FORCE.BAK"), "<none>");
  EXPECT_EQ(text(24), "Not saved: row 20 keeps CREWSET from running it");
  EXPECT_EQ(text(23),
            "! Row 20: job 5 on Days has 24 positions so far, and a run holds at most 20");
  // Row 20 is on the screen's last list row, marked; the rows before are not.
  EXPECT_EQ(screen().cell(19, 1).ch, '!');
  EXPECT_EQ(screen().cell(18, 1).ch, ' ');
  EXPECT_EQ(fake.speaker.tones, std::vector<Tone>{}) << "the sample keeps sound off";
}

TEST_F(WorkForceTest, ATaskBeyondTheTaskListIsMarked) {
  files().put("FORCE.INF", "\"et\"\r\n");  // tasks 1 and 16 of 15
  keys().type("ws").type("rs");
  run();
  // The save moves the cursor to the row that keeps it from being saved.
  const Screen& refused = *recorder.before_key(2);
  EXPECT_EQ(refused.cell(6, 1).ch, '!');
  EXPECT_EQ(text(2, 23), "! Row 2: task 16 is not in TASK.INF (tasks 1 to 15)");
  EXPECT_EQ(text(2, 24), "Not saved: row 2 keeps CREWSET from running it");
  EXPECT_EQ(file("FORCE.INF"), "\"e\"\r\n") << "saved once the row is removed";
}

TEST(WorkForceAtItsLimit, A256thTaskIsRefused) {
  TempDir dir;
  workplace_at_limits().write_to(dir);
  FakeDevices fake{dir.path()};
  fake.keys.type("wa\r");
  EXPECT_THROW(run_schedule(fake.devices()), ScriptExhausted);
  EXPECT_TRUE(screen_text(fake.screen(), 24).starts_with("A work force holds at most 255 tasks"))
      << fake.screen().dump();
  EXPECT_TRUE(screen_text(fake.screen(), 22).starts_with("Tasks 255 (at most 255)"));
}

TEST_F(WorkForceTest, LeavingWithChangesNotSavedAsksFirst) {
  // Esc asks, "n" stays; "m" asks too, "y" leaves; with nothing changed Esc
  // leaves at once.
  keys().type("wr\x1bn").type("my").type("w\x1b");
  run();
  const std::string question = blanks(25) + "Leave without saving (Y/N) ?";
  EXPECT_EQ(text(3, 24), question);
  EXPECT_NE(text(4, 22).find("changed, not saved"), std::string::npos) << text(4, 22);
  EXPECT_EQ(text(5, 24), question);
  EXPECT_EQ(text(6, 5), blanks(28) + "Schedule the work force");
  EXPECT_EQ(text(7, 2), blanks(31) + "\xba * WORK FORCE * \xba");
  EXPECT_EQ(text(5), blanks(28) + "Schedule the work force");
  EXPECT_EQ(file("FORCE.INF"), kSampleForce);
}

TEST_F(WorkForceTest, ASaveIsRefusedWhenAnotherProgramChangedTheFile) {
  hooked.on_key = [this](const KeyEvent& e) {
    if (e.kind == KeyEvent::Kind::kChar && e.code == 's') files().put("FORCE.INF", "\"e\"\r\n");
  };
  keys().type("wrsn");
  run();
  // The refusal, and the question whether to put the changes onto the file
  // as it now is; "n" leaves them on the screen, not saved.
  EXPECT_EQ(text(3, 23),
            "FORCE.INF was changed by another program since it was read: nothing was saved");
  EXPECT_EQ(text(3, 24), blanks(14) + "Put your changes onto the file as it is now (Y/N) ?");
  EXPECT_EQ(text(24), "Nothing was saved: your changes stay here, not saved");
  EXPECT_NE(text(22).find("changed, not saved"), std::string::npos) << text(22);
  EXPECT_EQ(file("FORCE.INF"), "\"e\"\r\n");
  EXPECT_EQ(file("FORCE.BAK"), "<none>");
}

TEST_F(WorkForceTest, ALockHeldByAnotherProgramKeepsTheSaveOut) {
  auto other = files().try_lock_folder("FORCE.INF");
  keys().type("wrs");
  run();
  EXPECT_EQ(text(24), "Another program is saving in this folder: nothing was saved, try again");
  EXPECT_EQ(file("FORCE.INF"), kSampleForce);
}

TEST_F(WorkForceTest, AFailedSaveSaysWhyAndLeavesTheOldFileWhole) {
  // FORCE.INF's rename fails; the save after it goes through.
  fake.files.fail_on(FileOp::kCommit, "FORCE.INF", EIO);
  keys().type("wrss");
  run();
  EXPECT_EQ(text(3, 24), "FORCE.INF cannot be written (Device I/O error): the old file is whole");
  EXPECT_EQ(text(24), "Saved FORCE.INF (the old one is FORCE.BAK)");
  EXPECT_EQ(file("FORCE.INF"), "\"fgghijklmnoqrrs\"\r\n");
  EXPECT_EQ(file("FORCE.BAK"), kSampleForce);
}

TEST_F(WorkForceTest, ABrokenForceFileIsShownFirstAndTheEditorStartsEmpty) {
  files().put("FORCE.INF", "");  // no item at all
  keys().type("w\r").type("a13\rs");
  run();
  EXPECT_EQ(text(1, 2), blanks(23) + "\xba * FORCE.INF CANNOT BE LOADED * \xba");
  EXPECT_TRUE(
      text(1, 5).starts_with(" FORCE.INF, item 1: \"Input past end\": CREWSET and CREWLIST "
                             "stop here"))
      << text(1, 5);
  EXPECT_EQ(text(2, 5), " No tasks yet: press a to add one");
  EXPECT_EQ(file("FORCE.INF"), "\"q\"\r\n");
  EXPECT_EQ(file("FORCE.BAK"), "") << "the broken file is kept";
}

TEST_F(WorkForceTest, WithoutATaskListTheEditorDoesNotOpen) {
  files().put("TASK.INF", "2\r\n\"One\"\r\n");
  keys().type("w");
  run();
  EXPECT_EQ(text(24),
            "TASK.INF cannot be loaded, and the work force is made of its tasks: press c");
  EXPECT_EQ(text(5), blanks(28) + "Schedule the work force");
}

}  // namespace
}  // namespace crew
