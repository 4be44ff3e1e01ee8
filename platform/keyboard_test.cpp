/*
 * Drives a Keyboard over scripted keys and a fake renderer, with no real terminal. The tests queue
 * keystrokes first, then read them through read_key() or read_line() and compare the codes, the
 * last key and the screen.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

struct KeyboardTest : ::testing::Test {
  FakeRenderer renderer;
  Console console{renderer};
  FakeKeys keys;
  Keyboard keyboard{keys, console};
};

TEST_F(KeyboardTest, FunctionKeyDeliversItsExpansionOneCharacterAtATime) {
  // The hex escape ends at G, which is no hex digit, so the text is the four codes 27, 'G', 'O'
  // and 13.
  keyboard.set_function_key(10, "\x1bGO\r");
  keys.function_key(10).type("x");
  EXPECT_EQ(keyboard.read_key(), 27);
  EXPECT_EQ(keyboard.read_key(), 'G');
  EXPECT_EQ(keyboard.read_key(), 'O');
  EXPECT_EQ(keyboard.read_key(), 13);
  EXPECT_EQ(keyboard.read_key(), 'x');
}

TEST_F(KeyboardTest, BeforeEveryWaitForAKeyTheActionComesFirst) {
  int waits = 0;
  keyboard.before_each_wait([&] { ++waits; });
  keyboard.set_function_key(1, "ab");
  keys.function_key(1).type("x\r");
  EXPECT_EQ(keyboard.read_key(), 'a');
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(keyboard.read_key(), 'b');
  EXPECT_EQ(waits, 1) << "the rest of an expansion text needs no wait";
  EXPECT_EQ(keyboard.read_line(), "x");
  // One wait came before; read_line() adds one for "x" and one for Enter, 1 + 2 = 3.
  EXPECT_EQ(waits, 3);
}

TEST_F(KeyboardTest, KeysWithoutACodeAndEmptyFunctionKeysGiveZero) {
  keys.no_code_key().function_key(3);
  EXPECT_EQ(keyboard.read_key(), 0);
  EXPECT_EQ(keyboard.read_key(), 0);
}

TEST_F(KeyboardTest, TheLastKeyNamesWhatGaveTheCode) {
  using Kind = KeyEvent::Kind;
  keyboard.set_function_key(10, "\x1bG");
  // Four keystrokes for five reads: F10 alone gives two codes, 27 and 'G'.
  keys.key(KeyEvent::kPageDown).function_key(3).function_key(10).type("x");
  EXPECT_EQ(keyboard.read_key(), 0);
  EXPECT_EQ(keyboard.last_key(), (KeyEvent{Kind::kNoCode, KeyEvent::kPageDown}));
  EXPECT_EQ(keyboard.read_key(), 0);
  EXPECT_EQ(keyboard.last_key(), (KeyEvent{Kind::kFunction, 3}));
  EXPECT_EQ(keyboard.read_key(), 27);  // an expansion text reads as typed characters
  EXPECT_EQ(keyboard.last_key(), (KeyEvent{Kind::kChar, 27}));
  EXPECT_EQ(keyboard.read_key(), 'G');
  EXPECT_EQ(keyboard.read_key(true), 'x');
  EXPECT_EQ(keyboard.last_key(), (KeyEvent{Kind::kChar, 'x'}));
  EXPECT_TRUE(renderer.cursor_shown);
}

TEST_F(KeyboardTest, DiscardingThrowsAwayWaitingKeysAndTheRestOfAnExpansion) {
  keyboard.set_function_key(10, "\x1bGOTO 2000\r");
  // After the first read "GOTO 2000\r" is still pending and "ab" is waiting. Both must go, while
  // "c" stands for a key struck after the discarding.
  keys.function_key(10).type_ahead("ab").type("c");
  EXPECT_EQ(keyboard.read_key(), 27);
  keyboard.discard_typeahead();
  EXPECT_EQ(keyboard.read_key(), 'c');
}

TEST_F(KeyboardTest, ReadLineEchoesAndEditsWithBackspace) {
  console.locate(5, 3);
  // Backspace takes back the 2, so 1 and 7 remain. Echo starts in column 3, which leaves two
  // blanks before "17", and Enter moves the cursor from row 5 to row 6.
  keys.type("12\b7\r");
  EXPECT_EQ(keyboard.read_line(), "17");
  EXPECT_EQ(console.screen().row_text(5).substr(0, 6), "  17  ");
  EXPECT_EQ(console.screen().row(), 6);
  EXPECT_TRUE(renderer.cursor_shown);
}

TEST_F(KeyboardTest, AnExhaustedScriptFailsInsteadOfBlocking) {
  // With no keys queued the fake throws, so a test that reads too often ends at once.
  EXPECT_THROW(keyboard.read_key(), ScriptExhausted);
}

}  // namespace
}  // namespace crew
