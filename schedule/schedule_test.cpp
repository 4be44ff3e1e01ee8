#include "schedule/schedule.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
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
// row 4 empty, the items centred on rows 5, 6 and 8 (40 less half the length).
const std::vector<std::string> kMenu = {
    std::string(26, ' ') + "\xc9" + kEdge + "\xbb",
    std::string(26, ' ') + "\xba * WORK FORCE SCHEDULER * \xba",
    std::string(26, ' ') + "\xc8" + kEdge + "\xbc",
    "",
    std::string(28, ' ') + "Schedule the work force",
    std::string(26, ' ') + "Print data file information",
    "",
    std::string(26, ' ') + "QUIT the program altogether",
    "",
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
  EXPECT_EQ(attr_map(screen(), 8, legend, 27, 5), "hfff.");
  EXPECT_EQ(screen().cell(25, 80).background(), 1) << "the screen is cleared in the background";
}

TEST_F(ScheduleTest, WithoutDefaultsItKeepsTheStartUpColoursAndIsSilent) {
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
  const Tone tune = Tone{1047, 0.5 * 7 / 8, 0.5 / 8};
  EXPECT_EQ(fake.speaker.tones, (std::vector<Tone>{beep, tune, beep, tune, beep, tune, beep}));
}

TEST_F(ScheduleTest, MShowsTheMenuAfresh) {
  fake.keys.type("m");
  run_to_key_wait();
  EXPECT_TRUE(rows_are(screen(), 1, kMenu));
  fake.keys.type("mq");
  EXPECT_EQ(run().next_program, std::nullopt);
}

TEST_F(ScheduleTest, TypeAheadIsKeptWhenTheDefaultsAllowIt) {
  dir.write("DEFAULT.INF", defaults_file("n", "", "y"));
  fake.keys.type_ahead("p");
  EXPECT_EQ(run().next_program, "/fake/bin/CREWLIST");
}

TEST_F(ScheduleTest, AProgramThatIsNotThereIsTheErrorStopAfterItsMessage) {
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

TEST_F(ScheduleTest, ADefaultsFileThatBreaksItsRulesIsTheErrorStop) {
  dir.write("DEFAULT.INF", "11\r\n");
  try {
    run();
    ADD_FAILURE() << "a count of 11 items was accepted";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.error, "Subscript out of range");
    EXPECT_EQ(stop.file, "DEFAULT.INF");
  }
}

}  // namespace
}  // namespace crew
