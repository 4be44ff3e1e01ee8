/*
 * Types scripted keys into edit_text and checks the text it returns, the way it ended, and what
 * the fake screen and speaker received. A script has to lead to a key that ends the field, such as
 * Enter, Tab or Esc; otherwise edit_text asks for another key and the fake throws ScriptExhausted,
 * which the test of refused keys uses to stop with the message still showing. The last test draws
 * fields that are not being edited.
 */
#include "widgets/text_field.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"
#include "shell/escape.h"
#include "tests/support/screen_match.h"
#include "widgets/screen_key.h"

namespace crew {
namespace {

std::string trimmed_row(const Screen& s, int row) {
  std::string t = screen_text(s, row);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

struct TextFieldTest : ::testing::Test {
  // The defaults hold 6 characters in 7 columns, so a full text does not scroll and leaves a
  // column for the cursor. Each text passed to `changed` lands in `seen`.
  FieldResult edit(const std::string& value, std::size_t max = 6, int width = 7) {
    TextField f{.row = 10, .column = 5, .width = width, .max_length = max};
    return edit_text(sh, f, value, [this](const std::string& v) { seen.push_back(v); });
  }
  FakeDevices fake;
  Shell sh{fake.devices(), ProgramKind::kSchedule};
  std::vector<std::string> seen;
};

TEST_F(TextFieldTest, EveryCharacterTypesAndTheFieldTakesNoMoreThanItsWidth) {
  // Sound is off by default; this turns it on so that the refused key leaves a tone to count.
  sh.defaults.set(4, "y");
  fake.keys.type("mary jo\r");
  FieldResult r = edit("");
  EXPECT_EQ(r.end, FieldEnd::kEnter);
  EXPECT_EQ(r.value, "mary j");
  EXPECT_EQ(seen.back(), "mary j");
  EXPECT_EQ(seen.size(), 6u);
  // The seventh character sounds the error tune; nothing beeps before a key.
  EXPECT_EQ(fake.speaker.tones.size(), 1u);
  EXPECT_TRUE(fake.renderer.cursor_shown);
}

// Each case starts from "abcd" with the cursor after the d. Two Backspaces and an x give "abx";
// Left puts the cursor before the d, so "-" makes "abc-d".
TEST_F(TextFieldTest, EditingKeysAndHowTheFieldEnds) {
  static const struct {
    const char* name;
    std::vector<ScreenKey> keys;
    FieldEnd end;
    std::string value;
  } cases[] = {
      {"backspace", {{8, {}}, {8, {}}, {'x', {}}, {9, {}}}, FieldEnd::kTab, "abx"},
      {"home and delete",
       {{0, {KeyEvent::Kind::kNoCode, KeyEvent::kHome}},
        {0, {KeyEvent::Kind::kNoCode, KeyEvent::kDelete}},
        {13, {}}},
       FieldEnd::kEnter,
       "bcd"},
      {"left and insert",
       {{0, {KeyEvent::Kind::kNoCode, KeyEvent::kLeft}},
        {'-', {}},
        {0, {KeyEvent::Kind::kNoCode, KeyEvent::kDown}}},
       FieldEnd::kDown,
       "abc-d"},
      {"esc keeps the text as it was", {{'z', {}}, {27, {}}}, FieldEnd::kEsc, "abcd"},
  };
  for (const auto& c : cases) {
    FakeDevices f;
    Shell s(f.devices(), ProgramKind::kSchedule);
    for (const ScreenKey& k : c.keys) {
      // A code of 0 marks a key without a character, which the fake takes by name; the others are
      // typed as their character code, Tab as 9 and Esc as 27.
      if (k.code == 0) {
        f.keys.key(static_cast<KeyEvent::NoCode>(k.event.code));
      } else {
        f.keys.type(std::string(1, static_cast<char>(k.code)));
      }
    }
    FieldResult r =
        edit_text(s, TextField{.row = 10, .column = 5, .width = 7, .max_length = 6}, "abcd");
    EXPECT_EQ(r.end, c.end) << c.name;
    EXPECT_EQ(r.value, c.value) << c.name;
    // No key may be left over: the field ended on the last one, not sooner.
    EXPECT_TRUE(f.keys.exhausted()) << c.name;
  }
}

TEST_F(TextFieldTest, ALongTextScrollsInsideItsColumns) {
  fake.keys.type("123456789\r");
  FieldResult r = edit("", 20, 5);
  EXPECT_EQ(r.value, "123456789");
  // The cursor after the ninth character, the last five shown before it.
  EXPECT_EQ(screen_text(fake.screen(), 10, 5, 5), "6789 ");
}

TEST_F(TextFieldTest, AnOverwriteFieldReplacesItsCharacterAndEscGivesBothTexts) {
  // The cursor starts on the only character and stays there, since min(0 + 1, 1 - 1) is 0: the 3
  // replaces the 1, and the 5 is refused by `accepts`.
  fake.keys.type("35\r").type("2\x1b");
  TextField f{.row = 10,
              .column = 5,
              .width = 1,
              .max_length = 1,
              .accepts = [](unsigned char ch) { return ch >= '1' && ch <= '4'; },
              .overwrite = true};
  EXPECT_EQ(edit_text(sh, f, "1").value, "3") << "5 is not taken";
  const FieldResult esc = edit_text(sh, f, "3");
  EXPECT_EQ(esc.end, FieldEnd::kEsc);
  EXPECT_EQ(esc.value, "3");
  EXPECT_EQ(esc.typed, "2");
}

TEST_F(TextFieldTest, ACharacterTheFieldDoesNotTakeIsRefused) {
  sh.defaults.set(4, "y");
  fake.keys.type("1a2\r");
  TextField f{.row = 10, .column = 5, .width = 5, .max_length = 4, .accepts = [](unsigned char ch) {
                return ch >= '0' && ch <= '9';
              }};
  EXPECT_EQ(edit_text(sh, f, "").value, "12");
  EXPECT_EQ(fake.speaker.tones.size(), 1u);
}

// With sound off (the default) the message row is the only sign of a key
// the field does not take: it says why, the text stays as it was, and the
// next key takes the line away.
TEST_F(TextFieldTest, EveryRefusedKeySaysWhyOnTheMessageRow) {
  static const struct {
    const char* name;
    std::string value;
    std::vector<ScreenKey> keys;  // the last one refused
    std::string says;
  } cases[] = {
      {"a character it does not take",
       "12",
       {{'-', {}}},
       "Base wage takes digits and a decimal point, not \"-\""},
      {"a blank it does not take",
       "12",
       {{' ', {}}},
       "Base wage takes digits and a decimal point, not a blank"},
      {"a character more than it holds",
       "12.5",
       {{'0', {}}, {'0', {}}, {'0', {}}},
       "Base wage holds at most 6 characters: the job list prints no more"},
      {"a text it refuses", "1", {{'.', {}}, {'.', {}}}, "Base wage has one decimal point"},
      {"a key without a use in a field",
       "12",
       {{0, {KeyEvent::Kind::kNoCode, KeyEvent::kPageUp}}},
       "PgUp does nothing in a field: Enter or Tab goes on, Esc back"},
      {"a function key",
       "12",
       {{0, {KeyEvent::Kind::kFunction, 5}}},
       "F5 does nothing in a field: Enter or Tab goes on, Esc back"},
  };
  for (const auto& c : cases) {
    FakeDevices f;
    Shell s(f.devices(), ProgramKind::kSchedule);
    for (const ScreenKey& k : c.keys) {
      if (k.code != 0) {
        f.keys.type(std::string(1, static_cast<char>(k.code)));
      } else if (k.event.kind == KeyEvent::Kind::kFunction) {
        f.keys.function_key(k.event.code);
      } else {
        f.keys.key(static_cast<KeyEvent::NoCode>(k.event.code));
      }
    }
    TextField wage{
        .row = 10,
        .column = 5,
        .width = 7,
        .max_length = 6,
        .accepts = [](unsigned char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; },
        .name = "Base wage",
        .takes = "digits and a decimal point",
        .holds_why = "the job list prints no more",
        .refuses =
            [](const std::string& t) {
              // Both searches give npos when there is no point and the same place when there is
              // one, so only a second point makes them differ.
              return t.find('.') != t.rfind('.') ? "Base wage has one decimal point" : "";
            }};
    std::string last;
    // The script ends without a closing key, so the read after the refused key throws and leaves
    // the message on the screen.
    try {
      edit_text(s, wage, c.value, [&](const std::string& v) { last = v; });
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(trimmed_row(f.screen(), 24), c.says) << c.name;
    EXPECT_TRUE(f.speaker.tones.empty()) << c.name << ": sound is off";
    // `changed` runs only for a text that was taken, so `last` stays empty in the cases with one
    // key, and there the starting value is what must be kept.
    const std::string kept = c.keys.size() > 1 ? last : c.value;
    EXPECT_EQ(screen_text(f.screen(), 10, 5, static_cast<int>(kept.size())), kept) << c.name;
  }
  // The next key takes the line away.
  TextField digits{
      .row = 10, .column = 5, .width = 7, .max_length = 6, .accepts = [](unsigned char ch) {
        return ch >= '0' && ch <= '9';
      }};
  // Left is what clears the row: without a `changed` callback the field blanks it itself, and
  // Enter alone would return before that step.
  fake.keys.type("a").key(KeyEvent::kLeft).type("\r");
  EXPECT_EQ(edit_text(sh, digits, "1").value, "1");
  EXPECT_EQ(trimmed_row(fake.screen(), 24), "");
}

TEST_F(TextFieldTest, AFreshFieldTakesTheFirstCharacterTypedInPlaceOfItsText) {
  TextField colour{.row = 10, .column = 5, .width = 2, .max_length = 2, .fresh = true};
  fake.keys.type("99\r");
  EXPECT_EQ(edit_text(sh, colour, "7").value, "99");
  // Left ends the fresh state and puts the cursor before the 7, so the 9 is inserted there.
  fake.keys.key(KeyEvent::kLeft).type("9\r");
  EXPECT_EQ(edit_text(sh, colour, "7").value, "97") << "after another key it edits the text";
}

TEST_F(TextFieldTest, AScrolledFieldShowsItsBeginningOnceTheTextFitsAgain) {
  // "Supervisor" in 8 columns scrolls to keep the cursor after its end; two
  // characters taken off, the whole "Supervis" is in view again.
  fake.keys.type("\b\b\r");
  // Ten characters in 8 columns start at offset 10 - 8 + 1 = 3; at 8 characters the text fits and
  // the offset returns to 0.
  EXPECT_EQ(
      edit_text(sh, TextField{.row = 10, .column = 5, .width = 8, .max_length = 20}, "Supervisor")
          .value,
      "Supervis");
  EXPECT_EQ(screen_text(fake.screen(), 10, 5, 8), "Supervis");
  // A text as long as the field's columns shows from its first letter, the
  // cursor on its last.
  const std::string name(41, 'N');
  fake.keys.type("\r");
  edit_text(sh, TextField{.row = 11, .column = 1, .width = 41, .max_length = 255},
            "A" + name.substr(1));
  EXPECT_EQ(screen_text(fake.screen(), 11, 1, 41), "A" + name.substr(1));
  // The cursor's offset of 41 is past the field and is held to 40, which counted from column 1 is
  // column 41.
  EXPECT_EQ(fake.screen().column(), 41);
}

TEST_F(TextFieldTest, AFieldNotBeingEditedShowsItsExtent) {
  // The extent is 5, the smaller of width and max_length, so three dots follow "ab" and the sixth
  // cell stays blank.
  draw_field(sh, TextField{.row = 3, .column = 10, .width = 6, .max_length = 5}, "ab");
  EXPECT_EQ(screen_text(fake.screen(), 3, 10, 6), "ab\xfa\xfa\xfa ")
      << "the extent is what the field holds";
  // From column 70 only 80 - 70 = 10 columns are left of the 20 asked for.
  draw_field(sh, TextField{.row = 4, .column = 70, .width = 20, .max_length = 255}, "");
  EXPECT_EQ(screen_text(fake.screen(), 4, 70, 11), std::string(10, '\xfa') + " ")
      << "never into column 80";
}

}  // namespace
}  // namespace crew
