#include "widgets/list_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/fake/screen_recorder.h"
#include "shell/escape.h"
#include "shell/routines.h"
#include "tests/support/screen_match.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

ScreenKey typed(char ch) { return ScreenKey{static_cast<unsigned char>(ch), {}}; }
ScreenKey named(KeyEvent::NoCode k) { return ScreenKey{0, {KeyEvent::Kind::kNoCode, k}}; }
ScreenKey function(int n) { return ScreenKey{0, {KeyEvent::Kind::kFunction, n}}; }

bool is_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }

// Ten entries on rows 5 to 8, and commands of their own that write down what
// they did: "a" adds, and so does "+", a command no key of which is named;
// "u" and "d" move the entry; "/" (or F3, not named) searches; the digits
// jump; "r" removes, and cannot when the list is empty.
class TenEntries : public ListScreen {
 public:
  explicit TenEntries(Shell& sh, Leaving leaving = Leaving::kLosesChanges)
      : ListScreen(sh, 5, 4, leaving) {
    list().resize(10);
    set_commands({
        cursor_command("move"),
        {{Key::letter('a')}, "add", acts([this] { did("add"); })},
        {{Key::character('+').unnamed()}, "", acts([this] { did("add"); })},
        {{Key::letter('u'), Key::letter('d')},
         "up/down",
         [this](const ScreenKey& k) { return did(k.letter() == 'u' ? "up" : "down"); }},
        {{Key::character('/'), Key::function(3).unnamed()}, "search", acts([this] { did("/"); })},
        {{Key::typed("0-9", is_digit)},
         "jump",
         [this](const ScreenKey& k) { return did(std::string(1, static_cast<char>(k.code))); }},
        changing({{Key::letter('r')},
                  "remove",
                  [this](const ScreenKey&) { return empty ? false : did("r"); }}),
    });
  }
  using ListScreen::list;
  using ListScreen::look_only;
  using ListScreen::say;
  using ListScreen::set_notice;
  using ListScreen::use_keys;

  std::vector<std::string> done;
  bool changed = false;
  bool empty = false;

 private:
  bool did(const std::string& what) {
    done.push_back(what);
    return true;
  }
  void draw_content() override {
    sh().box("TEN");
    list().draw(sh(), [](int i) { return " entry " + std::to_string(i); });
  }
  bool unsaved() const override { return changed; }
};

struct ListScreenTest : ::testing::Test {
  ListScreenTest() {
    sh.fgcolor = 7;
    sh.bgcolor = 1;
    sh.hicolor = 14;
    sh.apply_colors();
  }
  FakeDevices fake;
  ScreenRecorder recorder{fake.keys};
  Shell sh{fake.use(recorder).devices(), ProgramKind::kSchedule};
};

TEST_F(ListScreenTest, TheKeyRowNamesTheTablesKeysAndEscLast) {
  TenEntries screen(sh);
  screen.draw();
  // Home and End, "+", F3, "m" are taken but not named; a command without a
  // named key is left out; the arrows' names stand together.
  EXPECT_TRUE(screen_is(
      fake.screen(), 25,
      "{h:\x18\x19 PgUp PgDn} move  {h:a} add  {h:u d} up/down  {h:/} search  {h:0-9} jump  "
      "{h:r} remove  {h:Esc} back",
      {{'h', attr_of(14, 1)}, {'.', attr_of(7, 1)}}));
  // A mode of the screen names its own keys in place of the screen's.
  const KeyTable search(
      {{{Key::enter(), Key::esc()}, "end the search", nullptr}, {{Key::backspace()}, "", nullptr}});
  screen.use_keys(&search);
  screen.draw();
  EXPECT_EQ(screen_text(fake.screen(), 25), fit("Enter Esc end the search  Backspace", 80));
  screen.use_keys(nullptr);
  screen.draw();
  EXPECT_TRUE(screen_text(fake.screen(), 25).starts_with("\x18\x19 PgUp PgDn move  a add"));
}

TEST_F(ListScreenTest, EachKeyDoesWhatItsCommandSaysAndAnyOtherSoundsTheErrorTune) {
  static const struct {
    const char* name;
    ScreenKey key;
    bool empty;                     // the list has nothing to remove
    std::vector<std::string> done;  // what the commands did
    int cursor;                     // where the cursor is afterwards, from entry 5
    bool tune;                      // the error tune sounded
    const char* says;               // the message row afterwards
  } cases[] = {
      {"a", typed('a'), false, {"add"}, 5, false, ""},
      {"A: a letter in either case", typed('A'), false, {"add"}, 5, false, ""},
      {"+, not named", typed('+'), false, {"add"}, 5, false, ""},
      {"u", typed('u'), false, {"up"}, 5, false, ""},
      {"D", typed('D'), false, {"down"}, 5, false, ""},
      {"/", typed('/'), false, {"/"}, 5, false, ""},
      {"F3 beside /", function(3), false, {"/"}, 5, false, ""},
      {"a digit", typed('7'), false, {"7"}, 5, false, ""},
      {"r", typed('r'), false, {"r"}, 5, false, ""},
      {"r that cannot act", typed('r'), true, {}, 5, true, "Nothing here for r (remove)"},
      {"arrow down", named(KeyEvent::kDown), false, {}, 6, false, ""},
      {"PgUp", named(KeyEvent::kPageUp), false, {}, 1, false, ""},
      {"End, not named", named(KeyEvent::kEnd), false, {}, 9, false, ""},
      {"Home, not named", named(KeyEvent::kHome), false, {}, 0, false, ""},
      {"a letter of no command",
       typed('z'),
       false,
       {},
       5,
       true,
       "\"z\" is not a key of this screen: the bottom row names its keys"},
      {"F1",
       function(1),
       false,
       {},
       5,
       true,
       "F1 is not a key of this screen: the bottom row names its keys"},
      {"Ctrl-O is not /",
       typed('\x0f'),
       false,
       {},
       5,
       true,
       "Ctrl-O is not a key of this screen: the bottom row names its keys"},
      {"Enter is not a command here",
       typed('\r'),
       false,
       {},
       5,
       true,
       "Enter is not a key of this screen: the bottom row names its keys"},
      {"the arrow left",
       named(KeyEvent::kLeft),
       false,
       {},
       5,
       true,
       "\x1b is not a key of this screen: the bottom row names its keys"},
  };
  for (const auto& c : cases) {
    FakeDevices f;
    Shell s(f.devices(), ProgramKind::kSchedule);
    s.defaults.set(4, "y");  // sound on
    TenEntries screen(s);
    screen.empty = c.empty;
    screen.list().set_cursor(5);
    EXPECT_TRUE(screen.handle(c.key)) << c.name;
    EXPECT_EQ(screen.done, c.done) << c.name;
    EXPECT_EQ(screen.list().cursor(), c.cursor) << c.name;
    EXPECT_EQ(f.speaker.tones, c.tune ? error_tune(ProgramKind::kSchedule) : std::vector<Tone>{})
        << c.name;
    // The sign that shows also with sound off.
    screen.draw();
    std::string row = screen_text(f.screen(), 24);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, c.says) << c.name;
  }
}

TEST_F(ListScreenTest, EscAndMAskBeforeChangesNotSavedAreLost) {
  const std::string question = fit(std::string(25, ' ') + "Leave without saving (Y/N) ?", 80);
  // The message row where the screen waited for key n of the script.
  auto message_row = [this](std::size_t n) {
    const Screen* s = recorder.before_key(n);
    return s ? screen_text(*s, 24) : "<no wait for key " + std::to_string(n) + ">";
  };
  {
    TenEntries screen(sh);
    fake.keys.type("\x1b");
    screen.run();  // nothing changed: Esc leaves at once
    EXPECT_TRUE(fake.keys.exhausted());
  }
  {
    TenEntries screen(sh);
    screen.changed = true;
    fake.keys.type("\x1bn").type("\x1by");
    recorder.shown.clear();
    recorder.script_done();
    screen.run();
    EXPECT_EQ(message_row(1), question) << "Esc asks";
    EXPECT_EQ(message_row(2), fit("", 80)) << "n stays";
    EXPECT_TRUE(fake.keys.exhausted()) << "y leaves";
  }
  {
    TenEntries screen(sh);
    screen.changed = true;
    fake.keys.type("mn").type("My");
    recorder.shown.clear();
    recorder.script_done();
    EXPECT_THROW(screen.run(), MenuEscape);
    EXPECT_EQ(message_row(1), question) << "m asks";
    EXPECT_EQ(message_row(3), question) << "M asks";
    EXPECT_TRUE(fake.keys.exhausted());
  }
  {
    TenEntries screen(sh);
    fake.keys.type("m");
    EXPECT_THROW(screen.run(), MenuEscape) << "nothing changed: m goes at once";
    EXPECT_TRUE(fake.keys.exhausted());
  }
  {
    // Back to a screen that keeps the changes: Esc never asks, "m" does.
    TenEntries screen(sh, ListScreen::Leaving::kKeepsChanges);
    screen.changed = true;
    fake.keys.type("\x1b");
    screen.run();
    EXPECT_TRUE(fake.keys.exhausted());
    fake.keys.type("mn\x1b");
    screen.run();
    EXPECT_TRUE(fake.keys.exhausted());
  }
}

TEST_F(ListScreenTest, AMessageLongerThanARowGoesOnOnTheRowBelowItsFirst) {
  TenEntries screen(sh);
  const std::string words =
      "JOBLIST.INF was written, but its folder could not be flushed (Disk not ready): the new "
      "file may not survive a power loss";
  screen.say(words);
  screen.draw();
  EXPECT_TRUE(rows_are(fake.screen(), 23,
                       {"JOBLIST.INF was written, but its folder could not be flushed (Disk not "
                        "ready):",
                        "the new file may not survive a power loss"}));
  EXPECT_EQ(message_lines(words).size(), 2u);
}

TEST_F(ListScreenTest, AMessageStaysUntilTheNextKeyAndTheNoticeShowsWithoutOne) {
  TenEntries screen(sh);
  screen.set_notice("a notice");
  screen.say("a message");
  screen.draw();
  EXPECT_EQ(screen_text(fake.screen(), 24, 1, 10), "a message ");
  EXPECT_EQ(fake.screen().cell(24, 1).attr, attr_of(14, 1)) << "in the highlight colour";
  screen.handle(named(KeyEvent::kDown));
  screen.draw();
  EXPECT_EQ(screen_text(fake.screen(), 24, 1, 10), "a notice  ");
  EXPECT_EQ(screen.take_message(), "");
  screen.say("for a form");
  EXPECT_EQ(screen.take_message(), "for a form");
  screen.draw();
  EXPECT_EQ(screen_text(fake.screen(), 24, 1, 10), "a notice  ") << "taken from the row";
}

// A screen opened to look at only refuses every command that changes, with
// the line that says why, and takes the others; the line stands on the
// message row while there is no other message.
TEST_F(ListScreenTest, AScreenToLookAtOnlyRefusesEveryChangeWithWhy) {
  sh.defaults.set(4, "y");  // sound on
  TenEntries screen(sh);
  const std::string why = "Look only: Rick Roe (rroe) on OFFICE-2 is editing TEN.INF";
  screen.look_only(why);
  screen.draw();
  EXPECT_EQ(screen_text(fake.screen(), 24), fit(why, 80));
  screen.handle(typed('r'));
  EXPECT_TRUE(screen.done.empty()) << "the change is refused";
  EXPECT_EQ(fake.speaker.tones, error_tune(ProgramKind::kSchedule)) << "with the error tune";
  screen.handle(typed('a'));
  screen.handle(named(KeyEvent::kDown));
  EXPECT_EQ(screen.done, (std::vector<std::string>{"add"})) << "a command that changes nothing";
  EXPECT_EQ(screen.list().cursor(), 1);
}

}  // namespace
}  // namespace crew
