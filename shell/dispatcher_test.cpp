/*
 * Exercises the shell through its fakes: routines called by name, key waits, hand-offs to another
 * program and colour setting. A test of a routine sets subname and subtext, runs callsub and reads
 * the result back from the screen. Paths that give up leave by exception: MenuEscape goes to the
 * hub loop, while FatalStop carries the error and the file that the tests compare.
 */
#include <gtest/gtest.h>

#include "shell/escape.h"
#include "shell/handoff.h"
#include "shell/startup.h"
#include "shell/test_rig.h"

namespace crew {
namespace {

struct DispatcherTest : ShellRig, ::testing::Test {};

TEST_F(DispatcherTest, NamesAreLowerCasedInPlaceAndReachTheirRoutines) {
  sh.subname = "BOX";
  sh.subtext = "Reading EMPLFILE.inf from disk";
  sh.callsub();
  EXPECT_EQ(sh.subname, "box");
  // The row is 36 columns wide: " * " on both sides of the 30 characters of subtext.
  EXPECT_EQ(screen_text(screen(), 2, 23, 36), " * Reading EMPLFILE.inf from disk * ");
  sh.subname = "CeNtEr";
  sh.subtext = "abcd";
  sh.callsub();
  EXPECT_EQ(sh.subname, "center");
  EXPECT_EQ(screen_text(screen(), 4, 38, 4), "abcd");
}

TEST_F(DispatcherTest, TheNameTableIsInItsFixedOrder) {
  EXPECT_EQ(Shell::kNameTable.front(), "box");
  EXPECT_EQ(Shell::kNameTable[7], "emplsort");
  EXPECT_EQ(Shell::kNameTable[11], "delay");
  EXPECT_EQ(Shell::kNameTable.back(), "prtdate");
}

TEST_F(DispatcherTest, AnUnknownNameIsBoxedWithATuneAFiveSecondWaitAndTheMainMenu) {
  // Case is folded but blanks are not trimmed, so "box " and " box" miss the entry "box".
  for (const char* name : {"Boxx", "box ", " box", "get default"}) {
    sh.defaults.set(4, "y");
    // The fakes keep their records between rounds, so tones and slept time start from nothing for
    // each name.
    fake.speaker.tones.clear();
    fake.clock.set(DateTime{1987, 3, 7, 9, 0, 0});
    fake.clock.slept_ms = 0;
    bool continued = false;
    try {
      sh.subname = name;
      sh.callsub();
      // Reached only if callsub returns; the exception must skip it.
      continued = true;
    } catch (const MenuEscape&) {
    }
    EXPECT_FALSE(continued) << name;
    std::string normalised = name;
    // The message shows the name with bit 0x20 set in every character: "Boxx" becomes "boxx", and
    // a blank, being 0x20 itself, stays.
    for (char& ch : normalised) ch = static_cast<char>(ch | 0x20);
    std::string expect =
        " * \"" + normalised + "\" IS NOT IN MY LIST OF SUBROUTINES ... TRY AGAIN * ";
    std::string row2 = screen().row_text(2);
    EXPECT_NE(row2.find(expect), std::string::npos) << name << "\n" << screen().dump();
    EXPECT_EQ(fake.speaker.tones.size(), 1u) << name;
    EXPECT_GE(fake.clock.slept_ms, 5000) << name;
  }
}

TEST_F(DispatcherTest, MAtANestedWaitAbandonsEveryPendingCaller) {
  int menu_entries = 0;
  int finished_inner = 0;
  // "x" opens the nested wait, "m" throws out of it past the increment, and "q" answers the second
  // menu entry, which then quits.
  fake.keys.type("xm").type("q");
  ProgramExit exit = run_hub([&]() -> ProgramExit {
    ++menu_entries;
    if (sh.inkey() == "x") {
      // a nested operation: its wait gets "m"
      sh.inkey();
      ++finished_inner;
    }
    return quit_program(sh);
  });
  EXPECT_EQ(menu_entries, 2);
  EXPECT_EQ(finished_inner, 0);
  EXPECT_FALSE(exit.next_program.has_value());
}

TEST_F(DispatcherTest, SoftkeysGiveF10ItsTextAndTheOthersNothing) {
  softkeys(sh);
  sh.defaults.set(9, "y");
  fake.keys.function_key(1).function_key(10);
  EXPECT_EQ(sh.inkey(), " ");  // code 0 through lowchar
  std::string got;
  // Eleven waits drain the text one character at a time. After lowchar, Enter shows as "-" (13 |
  // 32 = 45).
  for (int i = 0; i < 11; ++i) got += sh.inkey();
  EXPECT_EQ(got, ";goto 2000-");
}

TEST_F(DispatcherTest, HandOffPutsTheProgramDriveInFrontOnlyWhereAsked) {
  sh.defaults.set(5, "B:");
  hand_off(sh, "SCHEDULE", true);
  hand_off(sh, "CREWLIST", false);
  EXPECT_EQ(fake.programs.looked_up, (std::vector<std::string>{"B:SCHEDULE", "CREWLIST"}));
  // With lookups failing, the stop must name the file with its drive, as it was looked up.
  fake.programs.find_all = false;
  try {
    hand_off(sh, "CREWSET", true);
    ADD_FAILURE() << "found a missing program";
  } catch (const FatalStop& f) {
    EXPECT_EQ(f.error, "File not found");
    EXPECT_EQ(f.file, "B:CREWSET");
  }
}

TEST_F(DispatcherTest, AColourTheScreenDoesNotAcceptIsIllegalFunctionCall) {
  sh.fgcolor = 32;
  try {
    sh.apply_colors();
    ADD_FAILURE();
  } catch (const FatalStop& f) {
    EXPECT_EQ(f.error, "Illegal function call");
  }
  // The highest foreground accepted here is 31, one below the failing 32; background 15 is
  // accepted too but reads back as 7.
  sh.fgcolor = 31;
  sh.bgcolor = 15;
  sh.apply_colors();
  EXPECT_EQ(screen().background(), 7);
}

}  // namespace
}  // namespace crew
