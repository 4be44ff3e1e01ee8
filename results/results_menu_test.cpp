/*
 * Drives results_menu with scripted keys on fake devices and checks the screen, tones, printer
 * bytes and stored answer. The menu loops until "m" throws MenuEscape, so each script ends in "m";
 * only the refusal before a run returns normally.
 */
#include <gtest/gtest.h>

#include "results/results.h"
#include "results/results_test_rig.h"
#include "shell/escape.h"
#include "shell/routines.h"

namespace crew {
namespace {

struct ResultsMenuTest : ResultsRig, ::testing::Test {
  ResultsMenuTest() {
    jobs({"FOREMAN", "OFFICE", "SWEEPER", "WELDER"}, {4, 1, 2, 3});
    employees({{"SMITH JOHN", "00042", "57", ""}, {"JONES BOB", "00030", "30", ""}});
    st.data.sortmode = "";
    sh.call("emplsort");
    // Record 2, JONES BOB, becomes a WELDER on Days, the line AListEndsBackAtTheMenu looks for in
    // the printout.
    st.run.tables.assignedjob(2) = 4, st.run.tables.assignedshift(2) = 1;
    // Must not be 0, or results_menu returns at once and run_until_m finds no MenuEscape.
    st.run.lastscanned = 1;
    sh.console().clear();
  }

  // Runs the menu until the script's "m" leaves it for the main menu.
  void run_until_m() { EXPECT_THROW(results_menu(sh, st.data, st.run), MenuEscape); }

  // Counts one pitch instead of whole tunes; the tests rely on it sounding once in each error
  // tune.
  int error_tunes() const {
    int n = 0;
    for (const Tone& t : fake.speaker.tones) n += t.hz == 1047;
    return n;
  }

  std::map<std::uint8_t, char> legend{{attr_of(7), 'f'}, {attr_of(14), 'h'}, {attr_of(30), 'b'}};
};

// The menu as it stands waiting for its key.
Screen menu_screen() {
  // A separate rig keeps the reference screen free of the calling test's keys and state. It needs
  // no jobs or employees, since drawing the menu asks only for a nonzero `lastscanned`.
  ResultsRig rig;
  rig.st.run.lastscanned = 1;
  rig.fake.keys.type("m");
  EXPECT_THROW(results_menu(rig.sh, rig.st.data, rig.st.run), MenuEscape);
  return rig.screen();
}

TEST_F(ResultsMenuTest, RefusedBeforeAnyRun) {
  sh.defaults.set(4, "y");
  st.run.lastscanned = 0;

  results_menu(sh, st.data, st.run);  // returns: no key is read

  EXPECT_EQ(fake.speaker.tones, error_tune(ProgramKind::kCrewset));
  EXPECT_TRUE(rows_are(screen(), 1, {"", "", ""}));
}

TEST_F(ResultsMenuTest, TitleAndItems) {
  fake.keys.type("m");
  run_until_m();

  EXPECT_EQ(screen_text(screen(), 2, 20, 43), "\xba * MENU OF EMPLOYEE OR JOB INFORMATION * \xba");
  EXPECT_TRUE(rows_are(
      screen(), 4,
      {"", std::string(27, ' ') + "Employee job assignments",
       std::string(30, ' ') + "Not assigned a job", "", std::string(35, ' ') + "Main Menu"}));
  // The key letter alone is highlighted: 27 spaces put the "E" in column 28, so columns 28 and 29
  // read "hf".
  EXPECT_EQ(attr_map(screen(), 5, legend, 28, 2), "hf");
  EXPECT_EQ(attr_map(screen(), 6, legend, 31, 2), "hf");
  EXPECT_EQ(attr_map(screen(), 8, legend, 36, 2), "hf");
}

TEST_F(ResultsMenuTest, OtherKeysSoundTheErrorTuneAndRedrawNothing) {
  sh.defaults.set(4, "y");
  fake.keys.type("x").type("7").type("m");
  run_until_m();

  EXPECT_EQ(error_tunes(), 2);
  EXPECT_TRUE(screen() == menu_screen()) << screen().dump();
}

TEST_F(ResultsMenuTest, JAsksThePrinterQuestionThenShowsTheMenuAfresh) {
  // Here "m" answers the printer question, so the escape comes before the menu is redrawn and the
  // question is still on the screen.
  fake.keys.type("j").type("m");
  run_until_m();
  EXPECT_EQ(screen_text(screen(), 23, 30, 25), "Output to printer (Y/N) ?");
  EXPECT_EQ(attr_map(screen(), 23, legend, 47, 8), ".fbbbf.f");

  fake.keys.type("j").type("n").type("m");
  run_until_m();
  EXPECT_EQ(st.run.outanswer, "n");
  EXPECT_TRUE(screen() == menu_screen()) << screen().dump();
  EXPECT_EQ(printed(), "");
}

TEST_F(ResultsMenuTest, MAtThePrinterQuestionShowsNoList) {
  fake.keys.type("e").type("m");
  run_until_m();

  EXPECT_EQ(screen_text(screen(), 23, 30, 25), "Output to printer (Y/N) ?");
  EXPECT_EQ(screen_text(screen(), 8, 36, 9), "Main Menu");
  // Row 14 is where the "e" list puts its first question; blank, it shows the list was never
  // entered.
  EXPECT_TRUE(rows_are(screen(), 14, {""}));
  EXPECT_EQ(printed(), "");
}

TEST_F(ResultsMenuTest, KeysChooseTheListsInEitherCase) {
  static const struct {
    const char* key;
    int row, column;
    const char* question;
  } cases[] = {{"e", 14, 25, "Do you want the names listed:"},
               {"E", 14, 25, "Do you want the names listed:"},
               {"n", 23, 18, "DO YOU WANT TO PRINT THE WHOLE LIST"},
               {"N", 23, 18, "DO YOU WANT TO PRINT THE WHOLE LIST"}};
  for (const auto& c : cases) {
    // "Y" answers the printer question and is expected back as "y"; "m" then leaves at the list's
    // first question, which stays on the screen to be compared.
    fake.keys.type(c.key).type("Y").type("m");
    run_until_m();
    const std::string q = c.question;
    EXPECT_EQ(screen_text(screen(), c.row, c.column, static_cast<int>(q.size())), q) << c.key;
    EXPECT_EQ(st.run.outanswer, "y") << c.key;
  }
}

TEST_F(ResultsMenuTest, AListEndsBackAtTheMenu) {
  // The list itself uses up "s" and the space; "m" is read by the menu drawn after it returns.
  fake.keys.type("e").type("y").type("s").type(" ").type("m");
  run_until_m();

  EXPECT_TRUE(screen() == menu_screen()) << screen().dump();
  const std::string p = printed();
  EXPECT_NE(p.find("  30 JONES BOB            Days   WELDER\r\n\r\ns\x0c"), std::string::npos)
      << dump_bytes(p);
  EXPECT_EQ(fake.printer.jobs_ended, 1);
  EXPECT_TRUE(fake.keys.exhausted());
}

}  // namespace
}  // namespace crew
