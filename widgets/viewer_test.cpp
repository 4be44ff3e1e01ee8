#include "widgets/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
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

// Sixty lines in three sections of twenty: each section's first line heads
// it ("JOB A" ...), the others name an employee whose seniority is the
// line's index; SMITH JOHN on index 30, SMITHERS ANN on index 50, a line of
// 100 columns on index 45.
ViewerContent sixty_lines() {
  ViewerContent c;
  c.title = "RESULTS";
  c.heading = {"  SNRTY  NUMBER  NAME"};
  for (int i = 0; i < 60; ++i) {
    ViewerLine l;
    if (i % 20 == 0) {
      l.text = " **** JOB " + std::string(1, static_cast<char>('A' + i / 20)) + " ****";
      l.section = true;
    } else {
      l.name = i == 30 ? "SMITH JOHN" : i == 50 ? "SMITHERS ANN" : "EMPLOYEE " + std::to_string(i);
      l.number = i;
      l.text = "     " + std::to_string(i) + " (" + std::to_string(1000 + i) + ")  " + l.name;
      if (i == 45) l.text = fit(l.text, 99) + "Z";
    }
    c.lines.push_back(l);
  }
  return c;
}

struct ViewerTest : ::testing::Test {
  ViewerTest() {
    sh.fgcolor = 7;
    sh.bgcolor = 1;
    sh.hicolor = 14;
    sh.apply_colors();
  }
  // Runs a viewer of `c` on `keys` (Esc is typed after them) and keeps it.
  Viewer& run(const std::string& keys, ViewerContent c = sixty_lines()) {
    viewer = std::make_unique<Viewer>(sh, std::move(c));
    fake.keys.type(keys).type("\x1b");
    recorder.shown.clear();
    recorder.script_done();
    viewer->show();
    EXPECT_TRUE(fake.keys.exhausted());
    return *viewer;
  }
  // The message row where the viewer waited for key n of the script.
  std::string message_before(std::size_t n) {
    const Screen* s = recorder.before_key(n);
    if (!s) return "<no wait for key " + std::to_string(n) + ">";
    std::string row = screen_text(*s, 24);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
  }
  std::string row(int r) {
    std::string t = screen_text(fake.screen(), r);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }

  FakeDevices fake;
  ScreenRecorder recorder{fake.keys};
  Shell sh{fake.use(recorder).devices(), ProgramKind::kSchedule};
  std::unique_ptr<Viewer> viewer;
};

TEST_F(ViewerTest, TheHeadingAndTheSectionStayWhileTheLinesScroll) {
  Viewer v(sh, sixty_lines());
  v.draw();
  // The list has rows 6 to 22: the heading on row 4, the section's row 5.
  EXPECT_EQ(row(4), "  SNRTY  NUMBER  NAME");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), " **** JOB A ****");
  EXPECT_EQ(row(23), "lines 1-17 of 60");
  for (int i = 0; i < 2; ++i)
    v.handle(ScreenKey{0, {KeyEvent::Kind::kNoCode, KeyEvent::kPageDown}});
  v.draw();
  EXPECT_EQ(v.first_line(), 34u);
  EXPECT_EQ(row(4), "  SNRTY  NUMBER  NAME");
  EXPECT_TRUE(screen_is(fake.screen(), 5, "{h: **** JOB B ****}", {{'h', attr_of(14, 1)}}));
  EXPECT_EQ(row(6), "     34 (1034)  EMPLOYEE 34");
  EXPECT_EQ(row(23), "lines 35-51 of 60");
  v.handle(ScreenKey{0, {KeyEvent::Kind::kNoCode, KeyEvent::kEnd}});
  v.draw();
  EXPECT_EQ(row(23), "lines 44-60 of 60");
  EXPECT_EQ(row(22), "     59 (1059)  EMPLOYEE 59");
  // The line of 100 columns: the view moves sideways as far as it goes.
  v.go_to_line(45);
  for (int i = 0; i < 3; ++i) v.handle(ScreenKey{0, {KeyEvent::Kind::kNoCode, KeyEvent::kRight}});
  v.draw();
  EXPECT_EQ(row(23), "lines 44-60 of 60, columns 22-100");
  EXPECT_EQ(screen_text(fake.screen(), 8, 79, 1), "Z");
}

TEST_F(ViewerTest, TheKeyRowNamesTheLineCommandsFirstAndFitsTheRow) {
  ViewerContent c = sixty_lines();
  c.commands.push_back({{Key::enter()}, "why", [](std::size_t) { return true; }});
  Viewer v(sh, c);
  v.draw();
  EXPECT_TRUE(screen_is(fake.screen(), 25,
                        "{h:Enter} why  {h:/ ? n N} find  {h:&} only  {h:g G} go  {h:Space} tag  "
                        "{h:p} print  {h:F1} keys  {h:Esc} back",
                        {{'h', attr_of(14, 1)}, {'.', attr_of(7, 1)}}));
}

TEST_F(ViewerTest, SearchFindsForwardAndBackWrapsRoundTheEndAndSaysSo) {
  // Key 0 "/", then "smith" and Enter (keys 1 to 6); the viewer waits for key
  // 7 with the cursor on SMITH JOHN.
  Viewer& v = run("/smith\rnnN?\rnN");
  (void)v;
  static const struct {
    std::size_t key;  // the wait before this key
    std::size_t line;
    const char* says;
  } waits[] = {
      {7, 30, ""},
      {8, 50, ""},                               // n: SMITHERS ANN
      {9, 30, "Search wrapped to the top"},      // n again: round the end
      {10, 50, "Search wrapped to the bottom"},  // N: back, round the top
  };
  for (const auto& w : waits) EXPECT_EQ(message_before(w.key), w.says) << "key " << w.key;
  // "?" and Enter alone: the same text, backward from SMITHERS ANN; then n
  // goes on backward (round the top), N forward.
  EXPECT_EQ(message_before(12), "");
  EXPECT_EQ(message_before(13), "Search wrapped to the bottom");
  EXPECT_EQ(message_before(14), "Search wrapped to the top");
  EXPECT_EQ(v.cursor_line(), 30u);
  EXPECT_EQ(v.search_text(), "SMITH");
}

TEST_F(ViewerTest, EveryMatchInViewIsShownReversedAndTheCursorsTheOtherWay) {
  run("/employee 1\r");
  // The cursor on index 1; indexes 10 to 19 match too, on rows 16 to 22 those
  // in view.
  EXPECT_EQ(viewer->cursor_line(), 1u);
  viewer->draw();
  const std::map<char, std::uint8_t> legend = {{'r', attr_of(1, 7)}, {'.', attr_of(7, 1)}};
  EXPECT_TRUE(screen_is(fake.screen(), 16, "     10 (1010)  {r:EMPLOYEE 1}0", legend));
  EXPECT_TRUE(screen_is(fake.screen(), 7, "{r:     1 (1001)  }{.:EMPLOYEE 1}", legend));
  // A text not found says so and sounds the error tune; the cursor stays.
  fake.speaker.tones.clear();
  sh.defaults.set(4, "y");
  fake.keys.type("/nobody\r\x1b");
  recorder.shown.clear();
  recorder.script_done();
  viewer->show();
  EXPECT_EQ(viewer->cursor_line(), 1u);
  EXPECT_EQ(message_before(8), "\"nobody\" is in none of the lines shown");
  const std::vector<Tone> tune = error_tune(ProgramKind::kSchedule);
  const std::vector<Tone>& tones = fake.speaker.tones;
  ASSERT_GE(tones.size(), tune.size());
  EXPECT_TRUE(std::search(tones.begin(), tones.end(), tune.begin(), tune.end()) != tones.end());
}

TEST_F(ViewerTest, AFilterShowsOnlyTheLinesThatHoldItAndAgainEveryLine) {
  run("&smith\r");
  EXPECT_TRUE(viewer->filtered());
  EXPECT_EQ(viewer->shown_count(), 2u);
  viewer->draw();
  EXPECT_EQ(row(6), "     30 (1030)  SMITH JOHN");
  EXPECT_EQ(row(7), "     50 (1050)  SMITHERS ANN");
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(row(23), "lines 1-2 of 2 that hold \"smith\" (of 60)");
  // The cursor on SMITHERS ANN, then "&" again: every line, the cursor kept.
  fake.keys.key(KeyEvent::kDown).type("&\x1b");
  viewer->show();
  EXPECT_FALSE(viewer->filtered());
  EXPECT_EQ(viewer->shown_count(), 60u);
  EXPECT_EQ(viewer->cursor_line(), 50u);
  // A text no line holds leaves every line shown.
  run("&nobody\r");
  EXPECT_FALSE(viewer->filtered());
  EXPECT_EQ(message_before(8), "No line holds \"nobody\": every line stays shown");
}

TEST_F(ViewerTest, GoToFindsALineASeniorityOrANameFromTheCursorOn) {
  static const struct {
    const char* keys;
    std::size_t line;
    const char* says;  // after the last key
  } cases[] = {
      {"g40\r", 39, ""},
      {"g 40 \r", 39, ""},
      {"g#57\r", 57, ""},
      {"gsmith\r", 30, ""},
      {"gSmithers\r", 50, ""},
      {"gsmith\rgsmith\r", 50, ""},
      {"gsmith\rgsmith\rgsmith\r", 30, "Went on round to the top"},
      {"G\r", 59, ""},
      {"G\rg\r", 0, ""},
      {"F5", 0, ""},
      {"g61\r", 0, "There is no line 61: the lines are 1 to 60"},
      {"g#99\r", 0, "No line is of seniority 99"},
      {"gjones\r", 0, "No line names \"jones\""},
  };
  for (const auto& c : cases) {
    FakeDevices f;
    ScreenRecorder rec{f.keys};
    Shell s(f.use(rec).devices(), ProgramKind::kSchedule);
    Viewer v(s, sixty_lines());
    const std::string keys = c.keys;
    if (keys == "F5") {
      f.keys.function_key(5).type("\r");
    } else {
      f.keys.type(keys);
    }
    f.keys.type("\x1b");
    rec.script_done();
    v.show();
    EXPECT_EQ(v.cursor_line(), c.line) << c.keys;
    std::string says = screen_text(*rec.before_key(keys == "F5" ? 2 : keys.size()), 24);
    while (!says.empty() && says.back() == ' ') says.pop_back();
    EXPECT_EQ(says, c.says) << c.keys;
  }
}

TEST_F(ViewerTest, GoingToALineAFilterHidesShowsEveryLineAgain) {
  run("&smith\rg40\r");
  EXPECT_FALSE(viewer->filtered());
  EXPECT_EQ(viewer->cursor_line(), 39u);
}

TEST_F(ViewerTest, TheTaggedRangeIsPrintedAloneAfterTheTitleAndTheHeading) {
  fake.keys.key(KeyEvent::kDown);
  run("   py");
  EXPECT_TRUE(viewer->tagged(1) && viewer->tagged(2) && viewer->tagged(3));
  EXPECT_FALSE(viewer->tagged(4));
  viewer->draw();
  EXPECT_EQ(row(23), "lines 1-17 of 60, 3 tagged");
  const std::string& bytes = fake.printer.bytes;
  const std::size_t title = bytes.find("RESULTS\r\n");
  ASSERT_NE(title, std::string::npos) << dump_bytes(bytes);
  EXPECT_EQ(bytes.substr(title),
            "RESULTS\r\n"
            "  SNRTY  NUMBER  NAME\r\n"
            "\r\n"
            "     1 (1001)  EMPLOYEE 1\r\n"
            "     2 (1002)  EMPLOYEE 2\r\n"
            "     3 (1003)  EMPLOYEE 3\r\n"
            "\x0c")
      << dump_bytes(bytes.substr(title));
  EXPECT_EQ(fake.printer.jobs_ended, 1);
  // Untagged again, nothing tagged: "p" prints every line shown, after the
  // question, and "n" to it prints nothing.
  fake.printer.bytes.clear();
  fake.keys.key(KeyEvent::kUp).key(KeyEvent::kUp).key(KeyEvent::kUp).type("   pn&smith\rpy\x1b");
  viewer->show();
  const std::string again = fake.printer.bytes;
  const std::size_t t = again.find("RESULTS\r\n");
  ASSERT_NE(t, std::string::npos) << dump_bytes(again);
  EXPECT_EQ(again.substr(t),
            "RESULTS\r\n  SNRTY  NUMBER  NAME\r\n\r\n"
            "     30 (1030)  SMITH JOHN\r\n     50 (1050)  SMITHERS ANN\r\n\x0c")
      << dump_bytes(again.substr(t));
  EXPECT_EQ(fake.printer.jobs_ended, 2);
}

TEST_F(ViewerTest, ALineCommandActsOnTheLineUnderTheCursor) {
  std::vector<std::size_t> acted;
  ViewerContent c = sixty_lines();
  c.commands.push_back({{Key::enter()}, "why", [&](std::size_t line) {
                          if (line % 20 == 0) return false;
                          acted.push_back(line);
                          return true;
                        }});
  fake.keys.key(KeyEvent::kDown);
  run("\rg#57\r\r", c);
  EXPECT_EQ(acted, (std::vector<std::size_t>{1, 57}));
  // On a section's line it cannot act.
  run("\r", c);
  EXPECT_EQ(message_before(1), "Nothing here for Enter (why)");
}

TEST_F(ViewerTest, AKeyThatTwoCommandsWouldTakeIsAFaultOfTheProgram) {
  static const struct {
    const char* name;
    Key key;
    bool fault;
  } cases[] = {
      {"e", Key::letter('e'), false},
      {"Enter", Key::enter(), false},
      {"n in either case is the search's", Key::letter('n'), true},
      {"P is print's", Key::character('P'), true},
      {"m is the menu's", Key::letter('m'), true},
      {"Esc", Key::esc(), true},
      {"F7", Key::function(7), true},
      {"Home, not named", Key::named(KeyEvent::kHome).unnamed(), true},
  };
  for (const auto& c : cases) {
    ViewerContent content = sixty_lines();
    content.commands.push_back({{c.key}, "do", [](std::size_t) { return true; }});
    if (c.fault) {
      EXPECT_THROW(Viewer(sh, content), std::logic_error) << c.name;
    } else {
      EXPECT_NO_THROW(Viewer(sh, content)) << c.name;
    }
  }
}

TEST_F(ViewerTest, F1ListsEveryKeyInAViewerOfItsOwn) {
  fake.keys.function_key(1).type("\x1b");
  run("");
  ASSERT_GE(recorder.titles.size(), 2u);
  EXPECT_EQ(recorder.titles[1], "Keys: RESULTS");
  const Screen* keys = recorder.before_key(1);
  ASSERT_NE(keys, nullptr);
  std::string all;
  for (int r = 4; r <= 22; ++r) all += screen_text(*keys, r) + "\n";
  for (const char* k :
       {"PgUp", " / ?", " n F7", " N ", " &", " g G F5", " Space", " p ", " F1", " Esc", " m "}) {
    EXPECT_NE(all.find(k), std::string::npos) << k << " in\n" << all;
  }
  // Each key's line in full on its row: the keys in 25 columns, what they do
  // in the rest.
  for (const Viewer::KeyHelp& h : viewer->keys_help()) {
    std::string names;
    for (const std::string& k : h.keys) names += k + " ";
    EXPECT_LE(names.size(), 24u) << names;
    EXPECT_LE(h.does.size(), 79u - 25u) << h.does;
  }
}

TEST_F(ViewerTest, AViewerOfNoLinesSaysSoAndEveryKeyIsSafe) {
  ViewerContent c;
  c.title = "EMPTY";
  c.commands.push_back({{Key::enter()}, "why", [](std::size_t) { return true; }});
  fake.keys.key(KeyEvent::kDown).key(KeyEvent::kEnd).key(KeyEvent::kRight).function_key(7);
  run(" \rpg40\rg\r/x\r&x\rn", c);
  EXPECT_EQ(viewer->cursor_line(), Viewer::kNone);
  EXPECT_EQ(viewer->first_line(), Viewer::kNone);
  viewer->draw();
  EXPECT_EQ(row(23), "no lines");
  EXPECT_TRUE(fake.printer.bytes.empty());
}

TEST_F(ViewerTest, ARowTooShortForEveryKeyNamesTheLineCommandsF1AndEsc) {
  ViewerContent c = sixty_lines();
  for (char k : std::string("fwku")) {
    c.commands.push_back({{Key::letter(k)}, "does it", [](std::size_t) { return true; }});
  }
  fake.keys.type("py");
  run("", c);
  viewer->draw();
  EXPECT_EQ(row(25), "f does it  w does it  k does it  u does it  / ? n N find  F1 keys  Esc back");
  EXPECT_EQ(fake.printer.jobs_ended, 1) << "p, not named, prints as ever";
  bool listed = false;
  for (const Viewer::KeyHelp& h : viewer->keys_help()) listed = listed || h.keys.at(0) == "p";
  EXPECT_TRUE(listed) << "F1 lists p";
}

TEST_F(ViewerTest, LinesReplacedKeepTheSearchAndTheFilterAndLoseTheTags) {
  ViewerContent c = sixty_lines();
  Viewer* shown = nullptr;
  // "r": the lines of the employees of seniority 40 and on, as a screen that
  // makes its lines anew would give them.
  c.commands.push_back({{Key::letter('r')}, "renew", [&](std::size_t) {
                          std::vector<ViewerLine> lines(c.lines.begin() + 40, c.lines.end());
                          shown->replace_lines(std::move(lines), {"  NEW HEADING"}, 10);
                          return true;
                        }});
  viewer = std::make_unique<Viewer>(sh, c);
  shown = viewer.get();
  fake.keys.type("/smith\r&\r").type("r\x1b");
  viewer->show();
  viewer->draw();
  EXPECT_FALSE(viewer->tagged(0)) << "the tags go";
  EXPECT_EQ(viewer->search_text(), "SMITH");
  EXPECT_TRUE(viewer->filtered());
  EXPECT_EQ(viewer->shown_count(), 1u) << "SMITHERS ANN alone";
  EXPECT_EQ(viewer->cursor_line(), 10u);
  EXPECT_EQ(row(4), "  NEW HEADING");
  EXPECT_EQ(row(23), "lines 1-1 of 1 that hold \"smith\" (of 20)");
  EXPECT_THROW(viewer->replace_lines({}, {}, 0), std::logic_error) << "a heading of no rows";
}

TEST_F(ViewerTest, MGoesToTheMenu) {
  Viewer v(sh, sixty_lines());
  fake.keys.type("m");
  EXPECT_THROW(v.show(), MenuEscape);
}

}  // namespace
}  // namespace crew
