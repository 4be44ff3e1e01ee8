/*
 * Drives the library routines through a shell on fake devices and checks what reaches them: screen
 * cells and colours, printer bytes, speaker tones and slept time. Keys are queued before the call
 * that waits for them, and results are read from the fakes or from the shell's shared variables.
 * Each test gets a fresh shell, so defaults and colours set in one do not carry over to the next.
 */
#include "shell/routines.h"

#include <gtest/gtest.h>

#include "shell/escape.h"
#include "shell/test_rig.h"

namespace crew {
namespace {

struct RoutinesTest : ShellRig, ::testing::Test {
  RoutinesTest() {
    sh.fgcolor = 7;
    // A new Shell has 7 for both colours; they differ here so that a colour map can tell
    // highlighted text from plain.
    sh.hicolor = 14;
    sh.apply_colors();
  }
  // 30 is 14 plus 16, the blinking form of the highlight.
  std::map<std::uint8_t, char> legend{{attr_of(7), 'f'}, {attr_of(14), 'h'}, {attr_of(30), 'b'}};
};

TEST_F(RoutinesTest, BoxFramesTheTitleCentredOnRows1To3) {
  sh.box("MENU OF EMPLOYEE OR JOB INFORMATION");
  const std::string b = " * MENU OF EMPLOYEE OR JOB INFORMATION * ";  // 41 characters
  // The title's 35 characters and three on each side make 41. With the frame the box is 43 wide,
  // which leaves 19 blank columns on the left and 18 on the right.
  EXPECT_EQ(screen_text(screen(), 1, 20, 43), "\xc9" + std::string(41, '\xcd') + "\xbb");
  EXPECT_EQ(screen_text(screen(), 2, 20, 43), "\xba" + b + "\xba");
  EXPECT_EQ(screen_text(screen(), 3, 20, 43), "\xc8" + std::string(41, '\xcd') + "\xbc");
  EXPECT_EQ(screen_text(screen(), 1, 1, 19), std::string(19, ' '));
  EXPECT_EQ(screen_text(screen(), 1, 63), std::string(18, ' '));
  // With true the blanks are mapped by their colour too; without it a blank shows as a dot.
  EXPECT_EQ(attr_map(screen(), 2, legend, 20, 43, true), "f" + std::string(41, 'h') + "f");
  EXPECT_EQ(screen().row(), 4);
  EXPECT_EQ(screen().column(), 1);
}

TEST_F(RoutinesTest, BoxOfWarningRunsFromColumn34To48) {
  sh.box("WARNING");
  // 7 + 6 + 2 = 15 columns, with 33 blank before them and 32 after.
  EXPECT_EQ(screen().cell(1, 34).ch, 201);
  EXPECT_EQ(screen().cell(1, 48).ch, 187);
  EXPECT_EQ(screen_text(screen(), 2, 35, 13), " * WARNING * ");
  EXPECT_EQ(screen().cell(3, 48).ch, 188);
}

// Half of an odd length is rounded down, so five characters start where four do: 40 - 5 / 2 = 38.
TEST_F(RoutinesTest, CenterStartsAt40LessHalfTheLength) {
  struct {
    const char* text;
    int column;
  } cases[] = {{"abcd", 38},
               {"abcde", 38},
               {"Main Menu", 36},
               {"Employee job assignments", 28},
               {"Not assigned a job", 31},
               {"Return to main SCHEDULER program", 24}};
  for (const auto& c : cases) {
    sh.console().clear();
    sh.center(c.text);
    std::string t = c.text;
    EXPECT_EQ(screen_text(screen(), 1, c.column, static_cast<int>(t.size())), t) << t;
    // The blank just before the text shows that it does not start earlier.
    EXPECT_EQ(screen().cell(1, c.column - 1).ch, ' ') << t;
    EXPECT_EQ(screen().cell(1, c.column).attr, attr_of(14)) << t;
    EXPECT_EQ(screen().cell(1, c.column + 1).attr, attr_of(7)) << t;
    EXPECT_EQ(screen().row(), 2) << t;
  }
}

TEST_F(RoutinesTest, PromptUsesRow25AloneAndReadsAKey) {
  for (int r = 1; r <= 24; ++r) {
    sh.console().locate(r, 1);
    sh.console().write("row " + std::to_string(r));
  }
  sh.console().locate(25, 1);
  sh.console().write(std::string(80, 'z'));  // scrolls once
  // This must be a copy, because screen() returns a reference to the live screen that prompt()
  // changes.
  Screen before = screen();
  fake.keys.type("x");
  sh.prompt();
  EXPECT_EQ(sh.keyhit, "x");
  EXPECT_EQ(sh.toprow, 25);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(screen().row_text(r), before.row_text(r)) << "row " << r;
  EXPECT_EQ(screen_text(screen(), 25, 1, 19), std::string(19, ' '));
  EXPECT_EQ(screen_text(screen(), 25, 20, 31), "*** HIT ANY KEY TO CONTINUE ***");
  EXPECT_EQ(screen_text(screen(), 25, 51, 29), std::string(29, ' '));
  EXPECT_EQ(screen().cell(25, 80).ch, 'z');  // "eb" leaves column 80 alone
  EXPECT_EQ(attr_map(screen(), 25, legend, 20, 31), "hhh.hhh.bbb.bbb.hh.hhhhhhhh.hhh");
}

TEST_F(RoutinesTest, InkeyLowerCasesAndEnterGivesADash) {
  fake.keys.type("Y\r");
  EXPECT_EQ(sh.inkey(), "y");
  // Enter is code 13 and the dash 45, the same step of 32 that takes Y (89) to y (121).
  EXPECT_EQ(sh.inkey(), "-");
}

TEST_F(RoutinesTest, InkeyWithMAbandonsForTheMainMenu) {
  // The capital shows that the key is lower-cased before it is compared with "m".
  fake.keys.type("M");
  EXPECT_THROW(sh.inkey(), MenuEscape);
}

TEST_F(RoutinesTest, TypeAheadIsThrownAwayUnlessTheDefaultsAllowIt) {
  // "a" is already waiting when inkey starts and is dropped; "b" comes during the wait.
  fake.keys.type_ahead("a").type("b");
  EXPECT_EQ(sh.inkey(), "b");
  sh.defaults.set(9, "y");
  fake.keys.type_ahead("c").type("d");
  EXPECT_EQ(sh.inkey(), "c");
  EXPECT_EQ(sh.inkey(), "d");
  sh.defaults.set(9, "Y");  // only a lower-case y allows it
  fake.keys.type_ahead("e").type("f");
  EXPECT_EQ(sh.inkey(), "f");
}

TEST_F(RoutinesTest, F10IsReadAsEscapeThenItsTextUnlessDiscarded) {
  fake.keyboard.set_function_key(10, "\x1bGOTO 2000\r");
  sh.defaults.set(9, "y");
  fake.keys.function_key(10);
  // ESC is code 27, and the step of 32 makes it 59, the semicolon.
  EXPECT_EQ(sh.inkey(), ";");
  EXPECT_EQ(sh.inkey(), "g");
  sh.defaults.set(9, "");
  fake.keys.type("q");
  EXPECT_EQ(sh.inkey(), "q");  // the rest of "GOTO 2000" was thrown away
}

TEST_F(RoutinesTest, InkeyBeepsOnlyWithSoundOn) {
  fake.keys.type("ab");
  sh.inkey();
  EXPECT_TRUE(fake.speaker.tones.empty());
  sh.defaults.set(4, "y");
  sh.inkey();
  ASSERT_EQ(fake.speaker.tones.size(), 1u);
  EXPECT_EQ(fake.speaker.tones[0].hz, 800);
  // Four ticks at 18.2 a second last 4 / 18.2 = 0.2198 seconds.
  EXPECT_NEAR(fake.speaker.tones[0].sound_seconds, 0.2198, 0.0001);
}

TEST_F(RoutinesTest, PrFindsTheKeyAmongTheChoices) {
  struct {
    std::string choices, key;
    int choice;
  } cases[] = {{"sgfrqzp", "r", 4},
               {"sgfrqzp", "x", 0},
               {"sgfrqzp", "s", 1},
               {"abca", "a", 1},
               {"", "a", 0}};
  for (const auto& c : cases) {
    // pr() stores only the choices, so the key has to be in `keyhit` first. A letter listed twice
    // gives its first position, as "a" in "abca" gives 1.
    sh.keyhit = c.key;
    EXPECT_EQ(sh.pr(c.choices), c.choice) << c.choices << " " << c.key;
  }
}

TEST_F(RoutinesTest, YesNoMarkerBlinksInTheHighlightColour) {
  sh.console().locate(7, 27);
  sh.yn();
  EXPECT_EQ(screen_text(screen(), 7, 27, 8), " (Y/N) ?");
  EXPECT_EQ(attr_map(screen(), 7, legend, 27, 8), ".fbbbf.f");
}

TEST_F(RoutinesTest, ErrtuneIsEachProgramsTuneAndSilentWithSoundOff) {
  sh.errtune();
  EXPECT_TRUE(fake.speaker.tones.empty());
  sh.defaults.set(4, "y");
  sh.errtune();
  ASSERT_EQ(fake.speaker.tones.size(), 1u);
  // The rig runs as CREWSET unless told otherwise. Its single note takes 0.4375 + 0.0625 = 0.5
  // seconds, as long as the three CREWLIST notes together: 0.125 + 0.125 + 0.25.
  EXPECT_EQ(fake.speaker.tones[0], (Tone{1047, 0.4375, 0.0625}));
  std::vector<Tone> crewlist = error_tune(ProgramKind::kCrewlist);
  ASSERT_EQ(crewlist.size(), 3u);
  EXPECT_EQ(crewlist[0], (Tone{1047, 0.109375, 0.015625}));
  EXPECT_EQ(crewlist[1], (Tone{1175, 0.109375, 0.015625}));
  EXPECT_EQ(crewlist[2], (Tone{1047, 0.21875, 0.03125}));
}

TEST_F(RoutinesTest, DelayCountsChangesOfTheClocksSecond) {
  struct {
    int millisecond;  // where in the second the delay starts
    int seconds;
    std::int64_t min_ms, max_ms;
  } cases[] = {{0, 5, 5000, 5020}, {990, 5, 4000, 4020}, {500, 1, 500, 520}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    // From 990 ms the first change comes after 10 ms and the fifth after 4010, so a delay of five
    // lasts about four seconds. Starting at second 58 takes the longer delays over the minute,
    // where the second goes from 59 back to 0.
    fake.clock.set(DateTime{1987, 3, 7, 9, 30, 58}, c.millisecond);
    fake.clock.slept_ms = 0;
    sh.delay(c.seconds);
    EXPECT_EQ(sh.delaysecs, 0);
    EXPECT_GE(fake.clock.slept_ms, c.min_ms) << c.millisecond << " " << c.seconds;
    EXPECT_LE(fake.clock.slept_ms, c.max_ms) << c.millisecond << " " << c.seconds;
  }
}

TEST_F(RoutinesTest, PrtsetupThenALineCountsItsSevenPrintableBytes) {
  sh.call("prtsetup");
  sh.printer().send("AB");
  // The seven printable set-up bytes and "AB" fill nine columns, so the next is column 10 and two
  // blanks bring "C" to column 12.
  sh.printer().tab(12);
  sh.printer().send("C");
  const std::string setup = {27, '8', 27, 'B', 2, 27, '0', 27, 'N', 6, 27, 'M', 7, 27, 'Q', 93};
  EXPECT_EQ(printed(), setup + "AB" + "  " + "C") << dump_bytes(printed());
}

TEST_F(RoutinesTest, PrtdateOn7March1987) {
  fake.clock.set(DateTime{1987, 3, 7, 13, 5, 9});
  sh.call("prtdate");
  // The five line ends make the five lines; the month comes first, and the time of day is not
  // printed.
  EXPECT_EQ(printed(), "\r\n\r\n\x0e" + std::string(11, ' ') + "03-07-1987\r\n\r\n\x14\r\n")
      << dump_bytes(printed());
}

}  // namespace
}  // namespace crew
