#include "widgets/text_field.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"
#include "shell/escape.h"
#include "tests/support/screen_match.h"
#include "widgets/screen_key.h"

namespace crew {
namespace {

struct TextFieldTest : ::testing::Test {
  FieldResult edit(const std::string& value, std::size_t max = 6, int width = 7) {
    TextField f{10, 5, width, max, nullptr};
    return edit_text(sh, f, value, [this](const std::string& v) { seen.push_back(v); });
  }
  FakeDevices fake;
  Shell sh{fake.devices(), ProgramKind::kSchedule};
  std::vector<std::string> seen;
};

TEST_F(TextFieldTest, EveryCharacterTypesAndTheFieldTakesNoMoreThanItsWidth) {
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
      if (k.code == 0) {
        f.keys.key(static_cast<KeyEvent::NoCode>(k.event.code));
      } else {
        f.keys.type(std::string(1, static_cast<char>(k.code)));
      }
    }
    FieldResult r = edit_text(s, TextField{10, 5, 7, 6, nullptr}, "abcd");
    EXPECT_EQ(r.end, c.end) << c.name;
    EXPECT_EQ(r.value, c.value) << c.name;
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
  fake.keys.type("35\r").type("2\x1b");
  TextField f{10, 5, 1, 1, [](unsigned char ch) { return ch >= '1' && ch <= '4'; }, true};
  EXPECT_EQ(edit_text(sh, f, "1").value, "3") << "5 is not taken";
  const FieldResult esc = edit_text(sh, f, "3");
  EXPECT_EQ(esc.end, FieldEnd::kEsc);
  EXPECT_EQ(esc.value, "3");
  EXPECT_EQ(esc.typed, "2");
}

TEST_F(TextFieldTest, ACharacterTheFieldDoesNotTakeIsRefused) {
  sh.defaults.set(4, "y");
  fake.keys.type("1a2\r");
  TextField f{10, 5, 5, 4, [](unsigned char ch) { return ch >= '0' && ch <= '9'; }};
  EXPECT_EQ(edit_text(sh, f, "").value, "12");
  EXPECT_EQ(fake.speaker.tones.size(), 1u);
}

}  // namespace
}  // namespace crew
