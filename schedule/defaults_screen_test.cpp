// The default parameters on screen: the items with their meanings, a round
// trip through DEFAULT.INF, and what cannot be saved.
#include "schedule/defaults_screen.h"

#include <gtest/gtest.h>

#include "schedule/schedule_test_rig.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

// The bytes of the sample's DEFAULT.INF: a count, then that many quoted values, one a line. The
// count is 9, so item 10 has no line. The tests hold the file against this text to show that a
// refused save left it as it was.
const char* const kSampleDefaults =
    "9\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"n\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"n\"\r\n";

struct DefaultsTest : ScheduleRig, ::testing::Test {
  DefaultsTest() { sample(); }
};

TEST_F(DefaultsTest, TheTenItemsWithWhatTheyMean) {
  keys().type("d");
  run();
  EXPECT_EQ(text(2), blanks(27) + "\xba * DEFAULT PARAMETERS * \xba");
  // Number, name, setting from column 33, meaning from column 55.
  EXPECT_TRUE(rows_are(
      screen(), 4,
      {blanks(4) + "Item" + blanks(24) + "Setting" + blanks(15) + "What it means",
       "  1  " + fit("Foreground colour", 27) + fit("7", 21) + " Light grey",
       "  2  " + fit("Background colour", 27) + fit("0", 21) + " Black",
       "  3  " + fit("Highlight colour", 27) + fit("14", 21) + " Yellow",
       "  4  " + fit("Sound", 27) + fit("n", 22) + "no",
       "  5  " + fit("Drive for programs", 49) + "the programs' own folder",
       "  6  Subdirectory for programs", "  7  " + fit("Drive for data", 49) + "this folder",
       "  8  " + fit("Subdirectory for data", 49) + "none",
       "  9  " + fit("Type ahead", 27) + fit("n", 22) + "no", " 10  Not used"}));
  // Each colour's name in that colour, on the background.
  EXPECT_EQ(screen().cell(7, 55).attr, attr_of(14, 0));
  // Row 4 holds the headings, so item n stands on row 4 + n. Row 6 is item 2, whose name in its
  // own colour would be 0 on 0 and could not be read, so it takes the text colour.
  EXPECT_EQ(screen().cell(6, 55).attr, attr_of(7, 0)) << "the text colour on the background";
  // The cursor's row has the two colours exchanged: 0 on 7 where the text is 7 on 0.
  EXPECT_EQ(screen().cell(5, 2).attr, attr_of(0, 7)) << "item 1 under the cursor";
  EXPECT_TRUE(text(17).starts_with("The colour of the text on every screen, 0 to 15"));
  // In the PC character set 18 and 19 (hex) are the arrows up and down, 1b and 1a those left and
  // right.
  EXPECT_EQ(text(25), "\x18\x19 choose  Enter change  \x1b\x1a colour  s save  Esc back");
}

TEST_F(DefaultsTest, ARoundTripThroughDefaultInf) {
  // Item 3 one colour up (14 to 15, white), sound on, item 10 typed; saved.
  keys().type("d").key(KeyEvent::kDown).key(KeyEvent::kDown).key(KeyEvent::kRight);
  // The third Down reaches item 4, which Enter switches without opening a field; End goes to item
  // 10, where Enter does open one.
  keys().key(KeyEvent::kDown).type("\r").key(KeyEvent::kEnd).type("\rnote\rs");
  run();
  // Keys count from 0 at "d", so before_key(4) is the screen after Right and before the third
  // Down.
  EXPECT_EQ(screen_text(*recorder.before_key(4), 7, 33, 2), "15");
  EXPECT_EQ(recorder.before_key(4)->cell(7, 55).attr, attr_of(15, 0)) << "shown as it is set";
  // The count rises from 9 to 10 because item 10 now has a value.
  EXPECT_EQ(file("DEFAULT.INF"),
            "10\r\n\"7\"\r\n\"0\"\r\n\"15\"\r\n\"y\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"n\"\r\n"
            "\"note\"\r\n");
  EXPECT_EQ(file("DEFAULT.BAK"), kSampleDefaults);
  EXPECT_EQ(text(24), "Saved DEFAULT.INF (the old one is DEFAULT.BAK)");
  // The new colours at once, and the sound: a beep before the next key.
  EXPECT_EQ(screen().cell(2, 31).attr, attr_of(15, 0));
  // Taken after the save, so that only a tone of the second run can raise the number.
  const std::size_t tones = fake.speaker.tones.size();
  keys().type("\x1b");
  run();
  EXPECT_GT(fake.speaker.tones.size(), tones);
  EXPECT_EQ(screen().cell(5, 29).attr, attr_of(15, 0)) << "the menu's key letter";
  // Opened again, the items are the saved ones.
  ScheduleRig again;
  // The names listed carry three leading characters that get and put do without. A fresh rig given
  // the files alone shows that the values come from DEFAULT.INF and not from what the first screen
  // still held.
  for (const std::string& name : files().names()) {
    again.files().put(name.substr(3), *files().get(name.substr(3)));
  }
  again.keys().type("d");
  again.run();
  EXPECT_EQ(screen_text(again.screen(), 7, 33, 2), "15");
  EXPECT_EQ(screen_text(again.screen(), 14, 33, 4), "note");
}

TEST_F(DefaultsTest, AnItemTheProgramsCannotUseIsMarkedAndNotSaved) {
  static const struct {
    const char* what;
    int item;
    const char* typed;
    const char* reason;
  } cases[] = {
      {"text on its own background", 1, "0", "! Item 1: text in Black on Black cannot be seen"},
      {"a background above 7", 2, "9", "! Item 2: backgrounds run from 0 to 7"},
      {"a colour above 31", 3, "32", "! Item 3: colours run from 0 to 31 (16 and up blink)"},
      {"an empty colour", 3, "", "! Item 3: \"\" is not a whole number"},
  };
  for (const auto& c : cases) {
    // A rig for each case, so that no value typed in one case is still there in the next.
    ScheduleRig rig;
    rig.sample();
    rig.keys().type("d");
    for (int i = 1; i < c.item; ++i) rig.keys().key(KeyEvent::kDown);
    // Two backspaces empty the field even for the two digits of 14; for the last case nothing
    // follows them, which leaves the value empty.
    rig.keys().type("\r\b\b").type(c.typed).type("\rs");
    rig.run();
    EXPECT_EQ(rig.text(22), c.reason) << c.what;
    EXPECT_EQ(rig.screen().cell(4 + c.item, 1).ch, '!') << c.what;
    EXPECT_EQ(rig.text(24), "Not saved: item " + std::to_string(c.item) + " cannot be used")
        << c.what;
    EXPECT_EQ(rig.file("DEFAULT.INF"), kSampleDefaults) << c.what;
  }
}

TEST_F(DefaultsTest, TheColourFieldTakesDigitsOnly) {
  // The backspace takes the 7 away, "x" is dropped and "1" is taken. Reading two columns below
  // shows that nothing stands after the 1.
  keys().type("d\r\bx1\r");
  run();
  EXPECT_EQ(screen_text(screen(), 5, 33, 2), "1 ");
}

// A value typed into an item replaces the old one ("7" then "15" gives 15,
// not 71 and a 5 refused); after another key it edits the text.
TEST_F(DefaultsTest, ANewValueTypedTakesTheOldOnesPlace) {
  // End comes before the backspace on item 3 so that the field is being edited: 14 loses its 4 and
  // gains a 3.
  keys().type("d\r15\r").key(KeyEvent::kDown).key(KeyEvent::kDown).type("\r").key(KeyEvent::kEnd);
  keys().type("\b3\r");
  run();
  EXPECT_EQ(screen_text(screen(), 5, 33, 2), "15");
  EXPECT_EQ(screen_text(screen(), 7, 33, 3), "13 ") << "item 3, 14, edited";
  EXPECT_EQ(text(24), "");
}

TEST_F(DefaultsTest, AKeyTheScreenHasNoUseForSaysWhy) {
  keys()
      .type("d ")
      .key(KeyEvent::kRight)
      .key(KeyEvent::kDown)
      .key(KeyEvent::kDown)
      .key(KeyEvent::kDown)
      .key(KeyEvent::kRight)
      .type("x");
  run();
  // text(k, row) is the screen on which key k was awaited: text(2, 24) follows the blank, which is
  // key 1, and text(7, 24) follows the Right pressed on item 4, which is key 6.
  EXPECT_EQ(text(1, 24), "");
  EXPECT_EQ(text(2, 24), "A blank switches sound and type-ahead; Enter changes item 1");
  EXPECT_EQ(text(3, 24), "") << "the arrow steps colour 1";
  EXPECT_EQ(text(7, 24), "The arrows left and right step the colours, items 1 to 3");
  EXPECT_EQ(text(24), "\"x\" is not a key of this screen: the bottom row names its keys");
}

TEST_F(DefaultsTest, ADefaultsFileWithWhichTheProgramsWouldStopIsNotSaved) {
  // Drive Q is not there: every data file would be "Path not found", FORCE.INF
  // first, as CREWSET reads it first.
  keys().type("d");
  // Six steps down from item 1 reach item 7, the drive for data.
  for (int i = 1; i < 7; ++i) keys().key(KeyEvent::kDown);
  keys().type("\rQ:\rs");
  run();
  EXPECT_EQ(text(24), "Not saved: Q:FORCE.INF: \"Path not found\": CREWSET and CREWLIST stop here");
  EXPECT_EQ(file("DEFAULT.INF"), kSampleDefaults);
}

TEST_F(DefaultsTest, ABrokenDefaultsFileIsShownFirstAndSavedWhole) {
  files().put("DEFAULT.INF", "9\r\n\"7\",\"0\",\"14\"\r\n");  // six items short
  // Enter leaves the findings for the editor, and three steps down reach item 4, the first one the
  // file lacks.
  keys().type("d\r").key(KeyEvent::kDown).key(KeyEvent::kDown).key(KeyEvent::kDown);
  keys().type("\rs");
  run();
  EXPECT_EQ(text(1, 2), blanks(22) + "\xba * DEFAULT.INF CANNOT BE LOADED * \xba");
  EXPECT_TRUE(text(1, 5).starts_with(" DEFAULT.INF, item 5: \"Input past end\"")) << text(1, 5);
  // Item 4 had no value and is switched to "y". Items 5 to 9 are written empty to make up the
  // count, item 9 too, which is "n" in the sample.
  EXPECT_EQ(file("DEFAULT.INF"),
            "9\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"y\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  EXPECT_EQ(file("DEFAULT.BAK"), "9\r\n\"7\",\"0\",\"14\"\r\n");
}

}  // namespace
}  // namespace crew
