#include "platform/terminal/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/fatal_stop.h"
#include "platform/terminal/ncurses_renderer.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal_signals.h"

namespace crew {
namespace {

// The parameters of every SGR sequence (ESC [ ... m) in `bytes`; "ESC [ m"
// counts as 0.
std::set<int> sgr_parameters(const std::string& bytes) {
  std::set<int> params;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    // The first byte that is neither a digit nor a semicolon ends the sequence; if it is not m,
    // this is something else, such as a cursor movement. ESC [ 1;31 m gives 1 and 31. The numbers
    // are collected without regard to their grouping, so a colour written as 38;5;9 would also put
    // a 5 in the set.
    std::size_t end = bytes.find_first_not_of("0123456789;", i + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::string body = bytes.substr(i + 2, end - i - 2);
    if (body.empty()) params.insert(0);
    std::size_t start = 0;
    while (start < body.size()) {
      std::size_t semi = body.find(';', start);
      if (semi == std::string::npos) semi = body.size();
      // An empty place between semicolons stands for 0, and std::stoi() would throw on it.
      params.insert(semi > start ? std::stoi(body.substr(start, semi - start)) : 0);
      start = semi + 1;
    }
  }
  return params;
}

// Control bytes made readable for a failure message.
std::string readable(const std::string& bytes) {
  std::string out;
  // Taken as unsigned, so that the bytes of UTF-8 text, 0x80 and up, do not compare as below 32
  // and pass through as they are.
  for (unsigned char c : bytes) {
    if (c == 0x1b) {
      out += "\\e";
    } else if (c < 32 || c == 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

using Steady = std::chrono::steady_clock;

// Polls `done` until it holds; false when it does not in a time that only a
// hang takes.
bool eventually(const std::function<bool()>& done) {
  const auto deadline = Steady::now() + std::chrono::seconds(20);
  while (!done()) {
    if (Steady::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The bytes typed on the terminal `fd` that no one has read yet.
int unread_input(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// One Terminal on a pseudo-terminal, in the locale and colour setting the
// test chooses.
class TerminalOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept as a copy, because start() replaces the variable and the pointer from getenv() need not
    // outlive that.
    saved_locale_ =
        std::getenv("LC_ALL") ? std::optional<std::string>(std::getenv("LC_ALL")) : std::nullopt;
    ::unsetenv("NO_COLOR");
  }
  void TearDown() override {
    // The Terminal goes first, while the pseudo-terminal is still open to take its closing bytes.
    terminal_.reset();
    if (saved_locale_) {
      ::setenv("LC_ALL", saved_locale_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
    ::unsetenv("NO_COLOR");
  }

  Terminal& start(const std::string& term_type = "xterm-256color",
                  const std::string& locale = "C.UTF-8") {
    ::setenv("LC_ALL", locale.c_str(), 1);
    // LC_ALL is set by now because the constructor reads the locale from the environment.
    // emplace() destroys a Terminal from an earlier start() before it builds the next, as a second
    // one in use would throw.
    terminal_.emplace(TerminalOptions{pty_.terminal_fd(), pty_.terminal_fd(), term_type});
    pty_.take_output();  // the start-up sequence
    return *terminal_;
  }

  // Shows `screen` and returns what went to the terminal.
  std::string shown(const Screen& screen, bool cursor = false) {
    terminal_->renderer().show(screen, cursor);
    // Returns after 50 ms of quiet, so that a frame arriving in parts is still taken whole.
    return pty_.take_output();
  }

  // Declared before terminal_ and so destroyed after it, since the Terminal writes to this
  // descriptor until its end.
  PseudoTerminal pty_;
  std::optional<Terminal> terminal_;
  std::optional<std::string> saved_locale_;

  // Shows a screen with normal text, a highlight and a blinking normal
  // colour, and checks that they come out without colours as plain, bold and
  // blinking (reverse where the terminal cannot blink).
  void expect_monochrome(bool terminal_blinks);
};

TEST(TerminalStart, RefusesWhatIsNotATerminal) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  PseudoTerminal pty;
  static const struct {
    const char* name;
    bool keys_from_pipe;
    const char* error;
  } cases[] = {
      {"keys from a pipe", true, "Standard input is not a terminal"},
      {"screen into a pipe", false, "Standard output is not a terminal"},
  };
  for (const auto& c : cases) {
    // One side is the pipe and the other a real terminal, so the message tells which of the two
    // checks stopped the start.
    TerminalOptions options{c.keys_from_pipe ? pipe_fds[0] : pty.terminal_fd(),
                            c.keys_from_pipe ? pty.terminal_fd() : pipe_fds[1], "xterm"};
    try {
      Terminal t(options);
      ADD_FAILURE() << c.name << ": no standard error stop";
    } catch (const FatalStop& stop) {
      EXPECT_EQ(stop.error, c.error) << c.name;
    }
  }
  // Both refusals must come before curses starts, so not even a start-up sequence may have
  // arrived.
  EXPECT_EQ(pty.take_output(20), "") << "the terminal was touched";
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

TEST(TerminalStart, UnknownTerminalType) {
  PseudoTerminal pty;
  try {
    Terminal t(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "no-such-terminal-type"});
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.error, "Terminal type not known");
    // The stop names the terminal type that was asked for in its file field.
    EXPECT_EQ(stop.file, "no-such-terminal-type");
  }
}

TEST_F(TerminalOnPty, TheSameScreenTwiceSendsNothing) {
  start();
  Screen s;
  s.set_colors(14, 1);
  s.clear();
  s.locate(2, 30);
  s.write("SCHEDULING RUN");
  std::string first = shown(s);
  EXPECT_TRUE(contains(first, "SCHEDULING RUN")) << readable(first);
  // Wholly empty: not even a cursor movement or a colour may go out for an unchanged screen.
  EXPECT_EQ(shown(s), "");
  terminal_->renderer().changed(s);
  EXPECT_EQ(pty_.take_output(), "");
}

TEST_F(TerminalOnPty, OnlyTheChangedCellsAreSent) {
  start();
  Screen s;
  s.locate(24, 1);
  s.write("Positions left:  120");
  shown(s);
  s.locate(24, 18);
  // Columns 18 to 21 all change: "120" and the blank after it become " 119".
  s.write(" 119");
  std::string second = shown(s);
  EXPECT_TRUE(contains(second, "19")) << readable(second);
  EXPECT_FALSE(contains(second, "Positions")) << readable(second);
  // A movement such as ESC [ 24;18 H takes 8 bytes and the four cells take 4, well within the
  // limit; sending the row again would not fit.
  EXPECT_LT(second.size(), 24u) << readable(second);
}

TEST_F(TerminalOnPty, ManyWritesBetweenKeyWaitsCostFewFrames) {
  Terminal& t = start();
  Console console(t.renderer());
  console.clear();
  console.show();
  pty_.take_output();
  const auto start = Steady::now();
  for (int n = 10000; n > 0; --n) {
    console.locate(24, 1);
    console.write("Positions left: " + std::to_string(n) + "  ");
  }
  console.show();
  const auto spent = Steady::now() - start;
  std::string out = pty_.take_output();
  // At most a frame each frame interval (by a clock coarse to a few
  // milliseconds), and the one of the showing, however long the writes took;
  // each frame of one row at most a cursor move, a colour and the row's cells.
  const auto frames = 2 + spent / (NcursesRenderer::kFrameInterval - std::chrono::milliseconds(5));
  const std::size_t row_frame = 8 + 16 + 3 * kScreenColumns;
  EXPECT_LE(out.size(), static_cast<std::size_t>(frames) * row_frame)
      << "a frame for every write? "
      << std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()
      << " ms: " << readable(out.substr(0, 2000));
  EXPECT_EQ(out.substr(out.size() - 3), "1  ") << "the last state is shown: " << readable(out);
}

// What a key brings goes out as one frame: the first change after a key wait
// starts the frame interval instead of being drawn at once (a screen cleared
// and drawn afresh is never sent cleared first). A frame after capped
// changes carries them all, and a change after a quiet spell without a key
// wait is drawn at once.
TEST_F(TerminalOnPty, AFrameAfterCappedChangesCarriesThemAll) {
  Terminal& t = start();
  Console console(t.renderer());
  // What reaches the terminal up to and with `last`: the frames are written
  // at once, but read back from the terminal by a thread of the test's own.
  const auto output_up_to = [this](const std::string& last) {
    std::string out;
    EXPECT_TRUE(eventually([&] {
      out += pty_.take_output(5);
      return contains(out, last);
    })) << readable(out);
    return out + pty_.take_output(20);
  };
  // What a key brings is held for the frame interval: the clear after a key
  // wait is not sent before the page. A machine too busy to make the page
  // within the interval is given another try.
  for (int tries = 1;; ++tries) {
    console.clear();
    console.write("OLD PAGE");
    console.show();
    pty_.take_output();
    std::this_thread::sleep_for(NcursesRenderer::kFrameInterval + std::chrono::milliseconds(10));
    const auto start = Steady::now();
    console.clear();  // the user's key, long after the key wait began
    console.write("ONE");
    console.locate(12, 30);
    console.write("TWO");
    console.locate(14, 5);
    const bool due = t.renderer().frame_due();
    const auto spent = Steady::now() - start;
    const std::string held = pty_.take_output(5);
    if (spent > NcursesRenderer::kFrameInterval / 2 && tries < 20) continue;
    EXPECT_FALSE(due);
    EXPECT_EQ(held, "") << "the clear sent before the page: " << readable(held);
    break;
  }
  std::this_thread::sleep_for(NcursesRenderer::kFrameInterval + std::chrono::milliseconds(10));
  EXPECT_TRUE(t.renderer().frame_due());
  console.write("THREE");  // the interval is over: one frame with the page
  std::string page = output_up_to("THREE");
  EXPECT_TRUE(contains(page, "ONE")) << readable(page);
  EXPECT_TRUE(contains(page, "TWO")) << readable(page);
  EXPECT_FALSE(contains(page, "OLD")) << readable(page);
  // After a quiet spell without a key wait a change is drawn at once, and
  // those that follow it within the interval are held back.
  for (int tries = 1;; ++tries) {
    console.clear();
    std::this_thread::sleep_for(NcursesRenderer::kFrameInterval + std::chrono::milliseconds(10));
    console.locate(1, 1);
    pty_.take_output();
    std::this_thread::sleep_for(NcursesRenderer::kFrameInterval + std::chrono::milliseconds(10));
    const auto start = Steady::now();
    console.write("FOUR");
    console.locate(12, 30);
    console.write("FIVE");
    console.locate(14, 5);
    console.write("SIX");
    const auto spent = Steady::now() - start;
    std::string capped = output_up_to("FOUR");
    if (spent > NcursesRenderer::kFrameInterval / 2 && tries < 20) continue;
    EXPECT_FALSE(contains(capped, "FIVE"))
        << "a second frame within the interval: " << readable(capped);
    break;
  }
  std::this_thread::sleep_for(NcursesRenderer::kFrameInterval + std::chrono::milliseconds(10));
  console.locate(20, 1);  // the next change after the interval: a frame
  std::string next = output_up_to("SIX");
  EXPECT_TRUE(contains(next, "FIVE")) << readable(next);
  EXPECT_FALSE(contains(next, "FOUR")) << "sent again: " << readable(next);
  console.write("SEVEN");
  console.show();  // a key wait shows what is held at once
  EXPECT_TRUE(contains(output_up_to("SEVEN"), "SEVEN"));
}

// A menu as "box" and "center" draw it: the title framed, each item with its
// first letter in the highlight colour.
TEST_F(TerminalOnPty, OneColourSequencePerChangeOfColourAndRunsSentWhole) {
  start();
  Screen menu;
  menu.set_colors(7, 1);
  menu.clear();
  menu.locate(2, 33);
  // 0xBA is the double vertical line of code page 437.
  menu.put(0xBA);
  menu.set_foreground(14);
  menu.write(" * MENU * ");
  menu.set_foreground(7);
  menu.put(0xBA);
  const char* items[] = {"Schedule the Work Force", "Print out data file information",
                         "QUIT the program altogether"};
  for (int i = 0; i < 3; ++i) {
    menu.locate(5 + i, 30);
    menu.set_foreground(14);
    menu.put(static_cast<std::uint8_t>(items[i][0]));
    menu.set_foreground(7);
    // The first letter is already there in the highlight colour, so the text goes on from the
    // second.
    menu.write(items[i] + 1);
  }
  std::string out = shown(menu);
  // The colours change to light grey on blue, to the highlight and back in the
  // title and in each item.
  int sgr = 0;
  // Counts only sequences that end in m, which leaves out cursor movements and screen modes.
  for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
    std::size_t end = out.find_first_not_of("0123456789;", i + 2);
    if (end != std::string::npos && out[end] == 'm') ++sgr;
  }
  // This makes 9: one to begin with, two in the title and two in each of the three items. A tenth
  // would mean a colour sent again without a change.
  EXPECT_EQ(sgr, 1 + 2 + 2 * 3) << readable(out);
  // Each run of text goes out whole: its highlighted letter, the change of
  // colour, the rest with its blanks, no cursor movement between.
  EXPECT_TRUE(contains(out, "* MENU * ")) << readable(out);
  for (const char* item : items) {
    // The rest of the item is found first and its letter backwards from there, because a single
    // letter may also stand elsewhere in the output.
    std::size_t rest = out.find(item + 1);
    ASSERT_NE(rest, std::string::npos) << item << ": " << readable(out);
    std::size_t letter = out.rfind(item[0], rest);
    ASSERT_NE(letter, std::string::npos) << item;
    std::string between = out.substr(letter + 1, rest - letter - 1);
    EXPECT_EQ(between.substr(0, 2), "\x1b[") << item << ": " << readable(between);
    // The first byte after ESC [ that is not part of the numbers must also be the last one, so
    // exactly one sequence lies between the letter and the rest, and a cursor movement beside it
    // would fail.
    EXPECT_EQ(between.find_first_not_of("0123456789;", 2), between.size() - 1)
        << item << ": " << readable(between);
    EXPECT_EQ(between.back(), 'm') << item << ": " << readable(between);
  }
}

TEST_F(TerminalOnPty, CodePage437AsUnicode) {
  start("xterm-256color", "C.UTF-8");
  Screen s;
  // The literal is split after \xF1 because a hex escape takes in every hex digit that follows it,
  // and the 5 would be read as part of the number.
  s.write(
      "\xC9\xCD\xBB \x82t\x82 \xF1"
      "5 \x01");
  std::string out = shown(s);
  EXPECT_TRUE(contains(out, "╔═╗ été ±5 ☺")) << readable(out);
}

TEST_F(TerminalOnPty, LineDrawingAndAsciiWithoutUnicode) {
  start("xterm-256color", "C");
  Screen s;
  s.write(
      "\xC9\xCD\xBB \x82t\x82 \xF1"
      "5");
  std::string out = shown(s);
  // xterm's line-drawing set: ESC ( 0 selects it, ESC ( B ends it; l q k are ┌ ─ ┐.
  std::size_t lines = out.find("lqk");
  ASSERT_NE(lines, std::string::npos) << readable(out);
  // rfind() returns npos, the largest value, when no ESC ( 0 stands before the lines, so the
  // comparison fails in that case too.
  EXPECT_LT(out.rfind("\x1b(0", lines), lines) << readable(out);
  EXPECT_NE(out.find("\x1b(B", lines), std::string::npos) << readable(out);
  // é falls back to e and ± to +.
  EXPECT_TRUE(contains(out, "ete +5")) << readable(out);
  // 0xE2 begins the UTF-8 form of box-drawing characters such as ╔, so it would show that they
  // went out as Unicode after all.
  EXPECT_FALSE(contains(out, "\xE2")) << "no UTF-8 in a non-UTF-8 locale: " << readable(out);
}

TEST_F(TerminalOnPty, PcColoursOnSixteenColours) {
  start("xterm-256color");
  Screen s;
  s.set_colors(4, 1);  // red on blue
  s.write("R");
  s.set_colors(12, 6);  // light red on brown
  s.write("L");
  // Adding 16 to a foreground colour asks for blinking.
  s.set_colors(14 + 16, 3);  // blinking yellow on cyan
  s.write("B");
  std::string out = shown(s);
  std::set<int> p = sgr_parameters(out);
  // The PC numbers blue 1 and red 4, the terminal the other way round, so red on blue is 31 and
  // 44. Light red on brown gives 91 and 43, and blinking yellow on cyan gives 93, 46 and 5.
  for (int expected : {31, 44, 91, 43, 93, 46, 5}) {
    EXPECT_EQ(p.count(expected), 1u) << "SGR " << expected << " in " << readable(out);
  }
  EXPECT_EQ(p.count(1), 0u) << "no bold for bright colours: " << readable(out);
}

TEST_F(TerminalOnPty, PcColoursOnEightColours) {
  start("xterm");
  Screen s;
  s.set_colors(12, 1);  // light red on blue
  s.write("L");
  std::string out = shown(s);
  std::set<int> p = sgr_parameters(out);
  // With eight colours there is no light red: it comes out as red, 31, with bold, 1, to brighten
  // it.
  for (int expected : {31, 44, 1}) {
    EXPECT_EQ(p.count(expected), 1u) << "SGR " << expected << " in " << readable(out);
  }
  EXPECT_EQ(p.count(91), 0u) << readable(out);
}

TEST_F(TerminalOnPty, NoColorGivesMonochrome) {
  ::setenv("NO_COLOR", "1", 1);
  start("xterm-256color");
  expect_monochrome(true);
}

TEST_F(TerminalOnPty, ATerminalWithoutColoursGivesMonochrome) {
  start("xterm-mono");  // without blink
  expect_monochrome(false);
}

void TerminalOnPty::expect_monochrome(bool terminal_blinks) {
  Screen s;
  s.set_colors(14, 1);
  // Clearing after the colours are set fills the screen with 14 on 1, which makes that the normal
  // look here and 15 the highlight.
  s.clear();
  s.write("Run ");
  s.set_foreground(15);
  s.write("S");
  s.set_foreground(14 + 16);
  s.write("!");
  std::string out = shown(s);
  std::set<int> p = sgr_parameters(out);
  for (int colour = 30; colour <= 107; ++colour) {
    // Foreground and background colours lie in 30 to 49 and 90 to 107; the numbers between are not
    // looked at.
    if (colour <= 49 || colour >= 90) {
      EXPECT_EQ(p.count(colour), 0u) << colour << readable(out);
    }
  }
  EXPECT_EQ(p.count(1), 1u) << "the highlight is bold: " << readable(out);
  // 5 is blinking and 7 is reverse, which takes its place on a terminal that cannot blink.
  EXPECT_EQ(p.count(terminal_blinks ? 5 : 7), 1u) << "blinking: " << readable(out);
  EXPECT_TRUE(contains(out, "Run ")) << readable(out);
}

TEST_F(TerminalOnPty, CursorShownOnlyWhenAsked) {
  start();
  Screen s;
  s.locate(5, 10);
  std::string with_cursor = shown(s, true);
  EXPECT_TRUE(contains(with_cursor, "\x1b[?25h")) << readable(with_cursor);
  // Both the Screen and the sequence count from 1, so row 5 and column 10 appear in it unchanged.
  EXPECT_TRUE(contains(with_cursor, "\x1b[5;10H")) << readable(with_cursor);
  std::string without = shown(s, false);
  EXPECT_TRUE(contains(without, "\x1b[?25l")) << readable(without);
  // The cursor is hidden already, so hiding it again sends nothing.
  EXPECT_EQ(shown(s, false), "");
}

TEST_F(TerminalOnPty, Keys) {
  Terminal& t = start();
  using Kind = KeyEvent::Kind;
  // é arrives as 130, its code in code page 437. € has no code there, so that key is dropped and
  // the wait returns the x after it. Both bytes that a backspace key may send, 0x7f and \b, come
  // out as 8, and an ESC with nothing after it is the Escape key, 27.
  static const struct {
    const char* typed;
    Kind kind;
    int code;
  } cases[] = {
      {"s", Kind::kChar, 's'},
      {"\r", Kind::kChar, 13},
      {"\x7f", Kind::kChar, 8},
      {"\b", Kind::kChar, 8},
      {"é", Kind::kChar, 130},
      {"€x", Kind::kChar, 'x'},
      {"\x1bOP", Kind::kFunction, 1},
      {"\x1b[21~", Kind::kFunction, 10},
      {"\x1bOA", Kind::kNoCode, KeyEvent::kUp},
      {"\x1b", Kind::kChar, 27},
  };
  for (const auto& c : cases) {
    pty_.type(c.typed);
    KeyEvent e = t.keys().wait_key();
    EXPECT_EQ(e.kind, c.kind) << readable(c.typed);
    EXPECT_EQ(e.code, c.code) << readable(c.typed);
  }
}

// The keys as the common terminals send them arrive as the keys they are,
// whatever terminal description the session runs under (tmux under
// TERM=xterm-256color sends Home as the VT220's ESC [ 1 ~).
TEST_F(TerminalOnPty, EveryCommonFormOfAKeyUnderEveryDescription) {
  using Kind = KeyEvent::Kind;
  static const struct {
    const char* form;
    const char* typed;
    Kind kind;
    int code;
  } forms[] = {
      {"VT220 Home", "\x1b[1~", Kind::kNoCode, KeyEvent::kHome},
      {"VT220 End", "\x1b[4~", Kind::kNoCode, KeyEvent::kEnd},
      {"VT220 Insert", "\x1b[2~", Kind::kNoCode, KeyEvent::kInsert},
      {"VT220 Delete", "\x1b[3~", Kind::kNoCode, KeyEvent::kDelete},
      {"VT220 PgUp", "\x1b[5~", Kind::kNoCode, KeyEvent::kPageUp},
      {"VT220 PgDn", "\x1b[6~", Kind::kNoCode, KeyEvent::kPageDown},
      {"rxvt Home", "\x1b[7~", Kind::kNoCode, KeyEvent::kHome},
      {"rxvt End", "\x1b[8~", Kind::kNoCode, KeyEvent::kEnd},
      {"xterm Home", "\x1b[H", Kind::kNoCode, KeyEvent::kHome},
      {"xterm End", "\x1b[F", Kind::kNoCode, KeyEvent::kEnd},
      {"xterm application Home", "\x1bOH", Kind::kNoCode, KeyEvent::kHome},
      {"xterm application End", "\x1bOF", Kind::kNoCode, KeyEvent::kEnd},
      {"arrow up", "\x1b[A", Kind::kNoCode, KeyEvent::kUp},
      {"application arrow up", "\x1bOA", Kind::kNoCode, KeyEvent::kUp},
      {"arrow left", "\x1b[D", Kind::kNoCode, KeyEvent::kLeft},
      {"application arrow right", "\x1bOC", Kind::kNoCode, KeyEvent::kRight},
      {"Ctrl-arrow down", "\x1b[1;5B", Kind::kNoCode, KeyEvent::kDown},
      {"Shift-End", "\x1b[1;2F", Kind::kNoCode, KeyEvent::kEnd},
      {"Ctrl-Delete", "\x1b[3;5~", Kind::kNoCode, KeyEvent::kDelete},
      {"VT100 F1", "\x1bOP", Kind::kFunction, 1},
      {"VT100 F4", "\x1bOS", Kind::kFunction, 4},
      {"rxvt F1", "\x1b[11~", Kind::kFunction, 1},
      {"rxvt F4", "\x1b[14~", Kind::kFunction, 4},
      {"Linux console F1", "\x1b[[A", Kind::kFunction, 1},
      {"Linux console F5", "\x1b[[E", Kind::kFunction, 5},
      {"F5", "\x1b[15~", Kind::kFunction, 5},
      {"F6", "\x1b[17~", Kind::kFunction, 6},
      {"F9", "\x1b[20~", Kind::kFunction, 9},
      {"F10", "\x1b[21~", Kind::kFunction, 10},
      {"F11", "\x1b[23~", Kind::kFunction, 11},
      {"F12", "\x1b[24~", Kind::kFunction, 12},
      {"Shift-Tab", "\x1b[Z", Kind::kNoCode, KeyEvent::kBackTab},
      {"keypad Enter", "\x1bOM", Kind::kChar, 13},
      {"a form no terminal sends", "\x1b[99;9~", Kind::kNoCode, KeyEvent::kOther},
      {"Esc alone", "\x1b", Kind::kChar, 27},
  };
  for (const char* term : {"xterm-256color", "xterm", "vt100", "vt220", "linux", "rxvt",
                           "screen-256color", "tmux-256color"}) {
    Terminal& t = start(term);
    for (const auto& f : forms) {
      pty_.type(f.typed);
      const KeyEvent e = t.keys().wait_key();
      EXPECT_EQ(e.kind, f.kind) << term << ": " << f.form;
      EXPECT_EQ(e.code, f.code) << term << ": " << f.form;
    }
    pty_.type("q");
    EXPECT_EQ(t.keys().wait_key().code, 'q') << term << ": nothing left over";
    terminal_.reset();
  }
}

// A key typed within the short wait that tells Esc from an escape sequence
// belongs to no sequence: Esc comes, then the key, which throwing away keys
// typed ahead keeps.
TEST_F(TerminalOnPty, AKeyTypedRightAfterEscIsKept) {
  Terminal& t = start("tmux-256color");
  pty_.type("\x1bx");
  EXPECT_EQ(t.keys().wait_key().code, 27);
  t.keys().discard_pending();
  auto key = std::async(std::launch::async, [&] { return t.keys().wait_key(); });
  if (key.wait_for(std::chrono::seconds(2)) != std::future_status::ready) pty_.type("z");
  EXPECT_EQ(key.get().code, 'x') << "the key after Esc was thrown away";
}

TEST_F(TerminalOnPty, DiscardingTypeAhead) {
  Terminal& t = start();
  pty_.type("abc");
  ASSERT_TRUE(eventually([&] { return unread_input(pty_.terminal_fd()) == 3; }));
  t.keys().discard_pending();
  pty_.type("q");
  EXPECT_EQ(t.keys().wait_key().code, 'q');
}

TEST_F(TerminalOnPty, EndingSignalsStopAtTheKeyWait) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    Terminal& t = start();
    // raise() returns after the handler has run, so the request is already noted when the key wait
    // begins.
    std::raise(sig);
    try {
      t.keys().wait_key();
      ADD_FAILURE() << "signal " << sig << ": no standard error stop";
    } catch (const FatalStop& stop) {
      EXPECT_EQ(stop.error, "Interrupted") << "signal " << sig;
    }
    // Destroyed inside the loop, so that the handlers are back for the check below and for the
    // next round, which reads them as its before.
    terminal_.reset();
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, before.sa_handler) << "signal " << sig << " handler left behind";
  }
  // Looked at after the last Terminal is gone, because SignalGuard::restore() puts back the other
  // signals but leaves SIGPIPE ignored.
  struct sigaction pipe_action {};
  sigaction(SIGPIPE, nullptr, &pipe_action);
  EXPECT_EQ(pipe_action.sa_handler, SIG_IGN) << "a late printer write must not kill the program";
}

TEST(EndingSignalsDeathTest, ASecondSignalEndsAtOnceAndSaysWhy) {
  // In this style the child runs the test program anew instead of going on from a fork, which
  // could copy locks held by other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first signal is only noted; the second finds it still waiting, prints the line, sets the
  // default action and raises the signal again, hence a death by SIGTERM. The line begins with the
  // running program's short name, so the test program has to be called terminal_tests. No rescue
  // is armed without a Terminal, so nothing else is written.
  EXPECT_EXIT(
      {
        SignalGuard guard;
        std::raise(SIGTERM);
        std::raise(SIGTERM);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGTERM),
      "^terminal_tests: ended by a second signal before the first was acted upon\n$");
}

TEST_F(TerminalOnPty, RestoreGivesTheTerminalBackOnce) {
  termios before{};
  ASSERT_EQ(tcgetattr(pty_.terminal_fd(), &before), 0);
  Terminal& t = start();
  termios during{};
  tcgetattr(pty_.terminal_fd(), &during);
  // While the Terminal runs, keys must come one by one and without echo, so both flags have to be
  // off.
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);

  t.restore();
  std::string out = pty_.take_output();
  EXPECT_TRUE(contains(out, "\x1b[?1049l")) << "normal screen back: " << readable(out);
  EXPECT_TRUE(contains(out, "\x1b[?25h")) << "cursor back: " << readable(out);
  termios after{};
  tcgetattr(pty_.terminal_fd(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);

  // From here on each call must be silent: a second restore(), a frame and a tone.
  t.restore();
  Screen s;
  s.write("late");
  t.renderer().show(s, true);
  t.speaker().play(Tone{800, 0.2, 0});
  EXPECT_EQ(pty_.take_output(), "") << "nothing after the terminal was given back";
  // wait_key() sees that the keyboard was stopped and ends by the standard error stop without
  // reading.
  EXPECT_THROW(t.keys().wait_key(), FatalStop);
}

TEST_F(TerminalOnPty, OneBellPerTune) {
  Terminal& t = start();
  // Three tones straight after one another make one tune; a bell for each would give three.
  for (int i = 0; i < 3; ++i) t.speaker().play(Tone{440, 0.1, 0.0125});
  std::string out = pty_.take_output();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1) << readable(out);
}

// Every way out of a program that did not destroy its Terminal still gives the
// terminal back: each case runs in a child process on the pseudo-terminal.
// A pseudo-terminal without a reader thread. The rescue test forks, and a
// child forked while another thread is inside the allocator (as a reader
// thread starting up can be, under AddressSanitizer) would wait for ever on a
// lock that nobody in it holds. What the child sends fits in the kernel's
// buffer and is read after it has ended.
class BarePty {
 public:
  BarePty() {
    // Exactly the size that the screen needs; anything smaller would bring up the notice about the
    // size in place of the screen.
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0) {
      throw std::runtime_error("cannot open a pseudo-terminal");
    }
  }
  ~BarePty() {
    ::close(controller_);
    ::close(terminal_);
  }
  BarePty(const BarePty&) = delete;
  BarePty& operator=(const BarePty&) = delete;
  int terminal_fd() const { return terminal_; }
  void type(const std::string& keys) {
    // ASSERT_EQ leaves only this function when it fails, and the calling test goes on.
    ASSERT_EQ(::write(controller_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  std::string take_output() {
    std::string out;
    char buffer[4096];
    for (;;) {
      pollfd p{controller_, POLLIN, 0};
      // Ends after 50 ms without data, and also when the poll reports only a hang-up or an error.
      if (::poll(&p, 1, 50) <= 0 || (p.revents & POLLIN) == 0) break;
      ssize_t n = ::read(controller_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

 private:
  int controller_ = -1;
  // The parent keeps this side open too, so that it can still read the terminal's modes after the
  // child has ended.
  int terminal_ = -1;
};

TEST(TerminalRescue, EveryWayOutGivesTheTerminalBack) {
  static const struct {
    const char* name;
    void (*end)();
    int exit_status;  // -1: killed by `signal`
    int signal;
  } cases[] = {
      {"exit()", [] { std::exit(3); }, 3, 0},
      {"std::terminate()", [] { std::terminate(); }, -1, SIGABRT},
      {"a second Ctrl-C",
       [] {
         // The first is only noted. The second finds it not acted upon, gives the terminal back
         // and dies by the default action, so the child is killed by SIGINT and has no exit
         // status.
         std::raise(SIGINT);
         std::raise(SIGINT);
       },
       -1, SIGINT},
  };
  for (const auto& c : cases) {
    BarePty pty;
    termios before{};
    ASSERT_EQ(tcgetattr(pty.terminal_fd(), &before), 0);
    // Empties the stdio buffers before the fork; otherwise the child would own a copy of the
    // pending output, and exit() would write it a second time.
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("LC_ALL", "C.UTF-8", 1);
      static std::optional<Terminal> t;  // never destroyed
      t.emplace(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
      // None of these returns; if one did, the _exit(99) after it would fail the check of the
      // status.
      c.end();
      ::_exit(99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status, so the two kinds of case read different parts
    // of status.
    if (c.exit_status >= 0) {
      ASSERT_TRUE(WIFEXITED(status)) << c.name;
      EXPECT_EQ(WEXITSTATUS(status), c.exit_status) << c.name;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
      EXPECT_EQ(WTERMSIG(status), c.signal) << c.name;
    }
    std::string out = pty.take_output();
    EXPECT_TRUE(contains(out, "\x1b[?1049l")) << c.name << ": " << readable(out);
    termios after{};
    tcgetattr(pty.terminal_fd(), &after);
    // The bytes alone would not bring back echo and line editing, so the modes are compared as
    // well.
    EXPECT_EQ(after.c_lflag, before.c_lflag) << c.name;
  }
}

// Ctrl-Z: the program stops with the terminal given back, and when it is
// continued takes the terminal again and draws its screen afresh.
TEST(TerminalSuspend, TheTerminalIsGivenBackAndTheScreenDrawnAgain) {
  BarePty pty;
  termios before{};
  ASSERT_EQ(tcgetattr(pty.terminal_fd(), &before), 0);
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own, whose parent is in another group of the session:
    // the system stops it for SIGTSTP even where the test runs in an orphaned
    // group (started by a runner in the background), whose stop signals the
    // system drops.
    ::setpgid(0, 0);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    Terminal t(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
    Screen s;
    s.locate(12, 30);
    s.write("MAIN MENU");
    t.renderer().show(s, false);
    std::raise(SIGTSTP);
    // Continued in a key wait, which draws the screen again.
    ::_exit(t.keys().wait_key().code == 'q' ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  std::string stopped = pty.take_output();
  EXPECT_TRUE(contains(stopped, "MAIN MENU")) << readable(stopped);
  EXPECT_TRUE(contains(stopped.substr(stopped.find("MAIN MENU")), "\x1b[?1049l"))
      << "normal screen back: " << readable(stopped);
  termios during{};
  tcgetattr(pty.terminal_fd(), &during);
  EXPECT_EQ(during.c_lflag, before.c_lflag) << "the shell's modes while stopped";
  ::kill(child, SIGCONT);
  // The key once the program has taken the terminal again.
  std::string continued;
  EXPECT_TRUE(eventually([&] {
    continued += pty.take_output();
    return contains(continued, "MAIN MENU");
  })) << readable(continued);
  pty.type("q");
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the key after the continuation";
  continued += pty.take_output();
  EXPECT_TRUE(contains(continued, "\x1b[?1049h")) << readable(continued);
  EXPECT_TRUE(contains(continued, "MAIN MENU")) << "drawn again: " << readable(continued);
}

TEST(TerminalSize, TooSmallAsksToGrowShowsTheSizeNeededAndWaits) {
  PseudoTerminal pty(20, 60);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  Terminal t(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
  const std::string start = pty.take_output();
  EXPECT_TRUE(contains(start, "\x1b[8;25;80t"))
      << "the xterm window-size request: " << readable(start);
  Screen s;
  s.locate(12, 30);
  s.write("MAIN MENU");
  t.renderer().show(s, false);
  std::string notice = pty.take_output();
  EXPECT_TRUE(contains(notice,
                       "The programs need a terminal of at least 80 columns by 24 rows, and this "
                       "one has 60 by 20. Make it larger, or press q to leave."))
      << readable(notice);
  EXPECT_FALSE(contains(notice, "MAIN MENU")) << readable(notice);

  pty.type("x");  // ignored: the user cannot see the screen
  ASSERT_TRUE(eventually([&] { return unread_input(pty.terminal_fd()) == 1; }));
  auto key = std::async(std::launch::async, [&] { return t.keys().wait_key(); });
  ASSERT_TRUE(eventually([&] { return unread_input(pty.terminal_fd()) == 0; })) << "x is read";
  pty.resize(24, 80);  // the most common default: enough
  std::string redrawn;
  EXPECT_TRUE(eventually([&] {
    redrawn += pty.take_output();
    return contains(redrawn, "MAIN MENU");
  })) << readable(redrawn);
  pty.type("y");
  ASSERT_EQ(key.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(key.get().code, 'y');
  ::unsetenv("LC_ALL");
}

TEST(TerminalSize, QOrMLeavesATerminalTooSmall) {
  for (const char* leave : {"q", "M"}) {
    PseudoTerminal pty(20, 60);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    Terminal t(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
    t.renderer().show(Screen{}, false);
    pty.type(std::string("x") + leave);
    try {
      t.keys().wait_key();
      ADD_FAILURE() << leave << " did not leave";
    } catch (const FatalStop& stop) {
      EXPECT_EQ(stop.message(), "Terminal too small (the programs need 80 columns by 24 rows)")
          << leave;
    }
    ::unsetenv("LC_ALL");
  }
}

// On 80x24 a screen with something on every row leaves out row 1, the box's
// top edge, and marks it: nothing is sent to a row 25 the terminal does not
// have, and the key prompt's row 25 is on the terminal's row 24. Once a row
// is empty, it is the one left out, and row 1 is in view again.
TEST(TerminalSize, An80x24TerminalShowsTheScreenThroughA24RowView) {
  PseudoTerminal pty(24, 80);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  Terminal t(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
  const std::string start = pty.take_output();
  EXPECT_TRUE(contains(start, "\x1b[8;25;80t")) << readable(start);
  Screen s;
  for (int r = 3; r <= 24; ++r) {
    s.locate(r, 60);
    s.write("X");
  }
  s.locate(1, 30);
  s.write("TOPEDGE");
  s.locate(2, 30);
  s.write("TITLE");
  s.locate(25, 20);
  s.write("PROMPT");
  s.locate(12, 5);
  t.renderer().show(s, true);
  const std::string out = pty.take_output();
  EXPECT_FALSE(contains(out, "TOPEDGE")) << readable(out);
  EXPECT_TRUE(contains(out, "\x1b[H\x1b[2J\x1b[29CTITLE")) << "row 2 on row 1: " << readable(out);
  EXPECT_TRUE(contains(out, "PROMPT")) << readable(out);
  EXPECT_TRUE(contains(out, "\xe2\x86\x91"))
      << "the mark of the row out of view: " << readable(out);
  EXPECT_FALSE(contains(out, "\x1b[25;")) << readable(out);
  EXPECT_TRUE(contains(out, "\x1b[11;5H")) << "the cursor's row 12 on row 11: " << readable(out);

  s.locate(24, 60);
  s.write(" ");
  s.locate(12, 5);
  t.renderer().show(s, true);
  const std::string again = pty.take_output();
  EXPECT_TRUE(contains(again, "OPEDGE")) << "in place of TITLE: " << readable(again);
  EXPECT_FALSE(contains(again, "\xe2\x86\x91")) << "nothing lost, no mark: " << readable(again);
  EXPECT_TRUE(contains(again, "\x1b[12;5H")) << readable(again);
  ::unsetenv("LC_ALL");
}

TEST(TerminalSize, ALargerTerminalShowsTheScreenInItsMiddle) {
  PseudoTerminal pty(40, 120);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  Terminal t(TerminalOptions{pty.terminal_fd(), pty.terminal_fd(), "xterm-256color"});
  pty.take_output();
  Screen s;
  s.locate(1, 1);
  s.write("CORNER");
  t.renderer().show(s, false);
  const std::string out = pty.take_output();
  EXPECT_FALSE(contains(out, ";120t")) << "no request: " << readable(out);
  EXPECT_TRUE(contains(out, "\x1b[8;21HCORNER")) << readable(out);
  ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace crew
