// SCHEDULE's menu: its look, the hand-offs, the status block, and broken data
// files named instead of ending the program.
#include "schedule/schedule.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
#include "schedule/schedule_test_rig.h"
#include "shell/routines.h"
#include "tests/support/screen_match.h"

namespace crew {
namespace {

// DEFAULT.INF with light grey on blue and a yellow highlight, and the sound,
// drive for programs and type-ahead given.
std::string defaults_file(const std::string& sound, const std::string& drive = "",
                          const std::string& typeahead = "n") {
  return "9\r\n\"7\",\"1\",\"14\",\"" + sound + "\",\"" + drive + "\",\"\",\"\",\"\",\"" +
         typeahead + "\"\r\n";
}

const std::string kEdge(26, '\xcd');

// The menu as SCHEDULE draws it: the boxed title on rows 1 to 3 (" * WORK
// FORCE SCHEDULER * " is 26 wide, so the frame runs from column 27 to 54),
// row 4 empty, the items centred (40 less half the length) on rows 5 to 16.
const std::vector<std::string> kMenu = {
    blanks(26) + "\xc9" + kEdge + "\xbb",
    blanks(26) + "\xba * WORK FORCE SCHEDULER * \xba",
    blanks(26) + "\xc8" + kEdge + "\xbc",
    "",
    blanks(28) + "Schedule the work force",
    blanks(26) + "Print data file information",
    blanks(24) + "Results of a run on the screen",
    blanks(35) + "Employees",
    blanks(37) + "Jobs",
    blanks(37) + "Tasks",
    blanks(34) + "Work force",
    blanks(30) + "Default parameters",
    blanks(29) + "Check the data files",
    blanks(28) + "History of the changes",
    blanks(19) + "Board: post the run and print its roster",
    blanks(26) + "QUIT the program altogether",
};

struct ScheduleTest : ::testing::Test {
  ProgramExit run() { return run_schedule(fake.devices()); }
  // Runs until the program waits for a key that the script does not have,
  // leaving its screen to be looked at.
  void run_to_key_wait() { EXPECT_THROW(run(), ScriptExhausted); }
  const Screen& screen() const { return fake.screen(); }
  bool screen_blank() const {
    for (int r = 1; r <= kScreenRows; ++r) {
      if (screen().row_text(r) != std::string(80, ' ')) return false;
    }
    return true;
  }

  TempDir dir;
  FakeDevices fake{dir.path()};
};

TEST_F(ScheduleTest, ShowsItsMenuInTheColoursOfTheDefaults) {
  dir.write("DEFAULT.INF", defaults_file("n"));
  run_to_key_wait();
  EXPECT_TRUE(rows_are(screen(), 1, kMenu));
  std::map<std::uint8_t, char> legend{{attr_of(7, 1), 'f'}, {attr_of(14, 1), 'h'}};
  EXPECT_EQ(attr_map(screen(), 2, legend, 27, 28, true), "f" + std::string(26, 'h') + "f");
  EXPECT_EQ(attr_map(screen(), 5, legend, 29, 23), "hfffffff.fff.ffff.fffff");
  EXPECT_EQ(attr_map(screen(), 6, legend, 27, 5), "hffff");
  EXPECT_EQ(attr_map(screen(), 7, legend, 25, 7), "hffffff");
  EXPECT_EQ(attr_map(screen(), 8, legend, 36, 9), "hffffffff");
  EXPECT_EQ(attr_map(screen(), 9, legend, 38, 4), "hfff");
  EXPECT_EQ(attr_map(screen(), 10, legend, 38, 5), "hffff");
  EXPECT_EQ(attr_map(screen(), 11, legend, 35, 10), "hfff.fffff");
  EXPECT_EQ(attr_map(screen(), 12, legend, 31, 7), "hffffff");
  EXPECT_EQ(attr_map(screen(), 13, legend, 30, 5), "hffff");
  EXPECT_EQ(attr_map(screen(), 14, legend, 29, 7), "hffffff");
  EXPECT_EQ(attr_map(screen(), 15, legend, 20, 6), "hfffff");
  EXPECT_EQ(attr_map(screen(), 16, legend, 27, 5), "hfff.");
  EXPECT_EQ(screen().cell(25, 80).background(), 1) << "the screen is cleared in the background";
  // The keys on the bottom row, their names in the highlight colour.
  EXPECT_TRUE(
      screen_is(screen(), 25,
                "{h:s} {h:p} {h:r} {h:e} {h:j} {h:t} {h:w} {h:d} {h:c} {h:h} {h:b} {h:q} its item  "
                "{h:m} the menu afresh, files read again",
                {{'h', attr_of(14, 1)}, {'.', attr_of(7, 1)}}));
}

TEST_F(ScheduleTest, WithoutDefaultsItKeepsTheStartUpColoursAndIsSilent) {
  dir.write("FORCE.INF", "\"e\"\r\n");  // a workplace, though without DEFAULT.INF
  fake.keys.type_ahead("s").type("xq");
  ProgramExit exit = run();
  EXPECT_EQ(exit.next_program, std::nullopt) << "the typed-ahead s was used";
  EXPECT_TRUE(fake.speaker.tones.empty());
  EXPECT_GT(fake.keys.discards, 0);
  EXPECT_TRUE(fake.programs.looked_up.empty());
  EXPECT_EQ(screen().cell(1, 1).attr, attr_of(7, 0));
}

TEST_F(ScheduleTest, TheKeysHandOverOrEnd) {
  struct {
    const char* keys;
    std::string drive;
    std::optional<std::string> started;  // as the hand-off names it
    std::string message;                 // the box shown before it
  } cases[] = {
      {"s", "", "CREWSET", " * Loading CREWSET . . . please wait * "},
      {"S", "B:", "B:CREWSET", " * Loading CREWSET . . . please wait * "},
      {"p", "", "CREWLIST", " * Loading CREWLIST printing module... please wait * "},
      {"P", "B:", "B:CREWLIST", " * Loading CREWLIST printing module... please wait * "},
      {"q", "B:", std::nullopt, ""},
      {"Q", "", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    TempDir d;
    FakeDevices f{d.path()};
    d.write("DEFAULT.INF", defaults_file("n", c.drive));
    f.keys.type(c.keys);
    ProgramExit exit = run_schedule(f.devices());
    if (c.started) {
      EXPECT_EQ(f.programs.looked_up, std::vector<std::string>{*c.started}) << c.keys;
      EXPECT_EQ(exit.next_program, "/fake/bin/" + *c.started) << c.keys;
      // "box" frames B = " * text * " of length L from column 40 - L div 2.
      const int column = 40 - static_cast<int>(c.message.size()) / 2 + 1;
      EXPECT_EQ(screen_text(f.screen(), 2, column, static_cast<int>(c.message.size())), c.message)
          << c.keys;
    } else {
      EXPECT_TRUE(f.programs.looked_up.empty()) << c.keys;
      EXPECT_EQ(exit.next_program, std::nullopt) << c.keys;
      EXPECT_TRUE(f.programs.replaced_with.empty()) << c.keys;
    }
    EXPECT_TRUE(f.keys.exhausted()) << c.keys;
  }
}

TEST_F(ScheduleTest, QuitClearsTheScreen) {
  dir.write("DEFAULT.INF", defaults_file("n"));
  fake.keys.type("q");
  run();
  EXPECT_TRUE(screen_blank()) << screen().dump();
}

TEST_F(ScheduleTest, AnyOtherKeySoundsTheErrorTuneAndLeavesTheMenuAsItIs) {
  dir.write("DEFAULT.INF", defaults_file("y"));
  fake.keys.type("x7\r");
  run_to_key_wait();
  EXPECT_TRUE(rows_are(screen(), 1, kMenu));
  // A beep before each of the four waits, the error tune after each of the
  // three keys that the menu does not take.
  const Tone beep = beep_tone();
  const Tone tune = error_note();
  EXPECT_EQ(fake.speaker.tones, (std::vector<Tone>{beep, tune, beep, tune, beep, tune, beep}));
}

TEST_F(ScheduleTest, MShowsTheMenuAfreshWithTheFilesReadAgain) {
  dir.write("DEFAULT.INF", defaults_file("n"));
  fake.keys.type("m");
  run_to_key_wait();
  EXPECT_TRUE(rows_are(screen(), 1, kMenu));
  const int opens = fake.files.count(FileOp::kOpen);
  fake.keys.type("mq");
  EXPECT_EQ(run().next_program, std::nullopt);
  EXPECT_GT(fake.files.count(FileOp::kOpen), opens);
}

TEST_F(ScheduleTest, TypeAheadIsKeptWhenTheDefaultsAllowIt) {
  dir.write("DEFAULT.INF", defaults_file("n", "", "y"));
  fake.keys.type_ahead("p");
  EXPECT_EQ(run().next_program, "/fake/bin/CREWLIST");
}

TEST_F(ScheduleTest, AProgramThatIsNotThereIsTheErrorStopAfterItsMessage) {
  dir.write("DEFAULT.INF", defaults_file("n"));
  fake.programs.available = {"CREWLIST"};
  fake.keys.type("s");
  try {
    run();
    ADD_FAILURE() << "the hand-off did not fail";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.error, "File not found");
    EXPECT_EQ(stop.file, "CREWSET");
  }
  EXPECT_EQ(screen_text(screen(), 2, 22, 39), " * Loading CREWSET . . . please wait * ");
}

// ---- the status block

TEST(ScheduleStatus, SaysWhatTheSampleWorkplaceHolds) {
  ScheduleRig rig;
  rig.sample();
  rig.run();
  // 80 records, 20 jobs, 15 tasks. The work force's 16 tasks: tasks 1, 2, 3
  // twice, 6, 9, 13 and 15 on Days (6 + 6 + 12 + 2 + 2 + 2 + 2), 4, 8 and 11
  // on Swing (5 + 3 + 5), 5, 7 and 10 on Grave (5 + 2 + 2), 14 twice on Relief
  // (4 + 4); their costs add up to $851.60 an hour.
  EXPECT_TRUE(rows_are(rig.screen(), 17,
                       {" Workplace: 80 employees, 20 jobs, 15 tasks",
                        " Work force: 16 tasks, 62 positions, $851.60 an hour",
                        " Positions by shift: Days 32, Swing 13, Grave 9, Relief 8",
                        " The check finds no problems."}));
}

// The newest printouts of the folder beside the data files, newest first, as
// many as the line holds; other files there are not printouts.
TEST(ScheduleStatus, ListsTheNewestPrintouts) {
  ScheduleRig rig;
  rig.sample();
  for (const char* name : {"20261224-142501-001.pdf", "20261224-142501-003.PDF",
                           "20261224-142501-002.pdf", "notes.txt"}) {
    rig.files().put(std::string("PRINTOUT\\") + name, "%PDF-1.4");
  }
  rig.run();
  EXPECT_EQ(rig.text(21),
            " Newest printouts in PRINTOUT: 20261224-142501-003.PDF, 20261224-142501-002.PDF")
      << "(the files in memory spell their names in capitals)";

  ScheduleRig none;
  none.sample();
  none.run();
  EXPECT_EQ(none.text(21), "") << "no folder of printouts";
}

TEST(ScheduleStatus, AnEmptyWorkForceIsExplained) {
  ScheduleRig rig;
  rig.sample();
  rig.files().put("FORCE.INF", "\"\"\r\n");
  rig.run();
  EXPECT_EQ(rig.text(18), " No work force yet: press w to make one");
  EXPECT_EQ(rig.screen().cell(18, 2).attr, attr_of(14, 0)) << "in the highlight colour";
}

TEST(ScheduleStatus, BrokenFilesAreNamedWithCToSeeWhyAndNeverEndTheProgram) {
  static const struct {
    const char* file;
    const char* bytes;  // nullptr: removed
    const char* named;  // the status line
  } cases[] = {
      {"JOBLIST.INF", nullptr,
       " JOBLIST.INF: \"File not found\", CREWSET and CREWLIST stop - press c"},
      {"TASK.INF", "101\r\n",
       " TASK.INF: \"Subscript out of range\", CREWSET and CREWLIST stop - press c"},
      {"FORCE.INF", "", " FORCE.INF: \"Input past end\", CREWSET and CREWLIST stop - press c"},
      {"EMPLOYEE.INF", "21\r\n",
       " EMPLOYEE.INF: \"Subscript out of range\", CREWSET and CREWLIST stop - press c"},
      // A job numbered 101: CREWSET takes it for job 1 (its place in the
      // file), CREWLIST has no slot for it.
      {"JOBLIST.INF", "1\r\n101,\"1\",\"x\",\"1\"\r\n",
       " JOBLIST.INF: \"Subscript out of range\", CREWLIST stops - press c"},
  };
  for (const auto& c : cases) {
    ScheduleRig rig;
    rig.sample();
    if (c.bytes) {
      rig.files().put(c.file, c.bytes);
    } else {
      rig.files().remove(c.file);
    }
    // The menu, the check and the menu again: SCHEDULE goes on.
    rig.keys().type("c").type("\x1b");
    rig.run();
    bool named = false;
    for (int r = 17; r <= 23; ++r) named = named || rig.row(r).starts_with(c.named);
    EXPECT_TRUE(named) << c.file << "\n" << rig.screen().dump();
  }
}

TEST_F(ScheduleTest, ABrokenDefaultsFileIsNamedAndTheStartUpColoursStay) {
  dir.write("DEFAULT.INF", "11\r\n");
  run_to_key_wait();
  EXPECT_TRUE(rows_are(screen(), 1, kMenu));
  EXPECT_EQ(screen().cell(5, 29).attr, attr_of(7, 0));
  bool named = false;
  for (int r = 17; r <= 23; ++r) {
    named =
        named || screen_text(screen(), r)
                     .starts_with(
                         " DEFAULT.INF: \"Subscript out of range\", CREWSET and CREWLIST stop - "
                         "press c");
  }
  EXPECT_TRUE(named) << screen().dump();
}

}  // namespace
}  // namespace crew

namespace crew {
namespace {

// Every screen opened and left on a workplace with one broken file: none of
// them stops the program.
TEST(ScheduleStatus, NoScreenStopsOnABrokenFile) {
  const std::string many_records(501 * 128, ' ');
  static const struct {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"DEFAULT.INF", "9\r\n\"99\",\"0\",\"14\"\r\n"},
      {"JOBLIST.INF", "3\r\n1,\"1\",\"x\",\"1\"\r\n"},
      {"TASK.INF", "2\r\n\"One\",\"01011\"\r\n\"Two\",\"01059\"\r\n"},
      {"EMPLOYEE.INF",
       "8\r\n\"A\",100\r\n\"B\",20\r\n\"C\",5\r\n\"D\",1\r\n\"E\",1\r\n\"F\",1\r\n"
       "\"G\",1\r\n\"H\",1\r\n"},
      {"EMPLFILE.INF", many_records},
      {"FORCE.INF", "\"\xff\"\r\n"},
  };
  for (const auto& c : cases) {
    ScheduleRig rig;
    rig.sample();
    rig.files().put(c.file, c.bytes);
    // Each screen opened, its findings passed with Enter where it shows them
    // first, its first row or item opened, and left, leaving without saving.
    for (const char* key : {"e", "j", "t", "w", "d", "c"}) {
      rig.keys().type(key).type("\r\r\x1b\x1b\x1by");
      rig.keys().type(key).type("\x1by");
    }
    rig.run();  // a standard error stop would fail the test here
    EXPECT_TRUE(rig.keys().exhausted()) << c.file;
  }
}

}  // namespace
}  // namespace crew
