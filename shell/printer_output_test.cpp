/*
 * Checks the column counting of PrinterOutput by comparing the exact bytes that reach a fake
 * printer. The count decides when a line ends by itself, how many blanks a tab or zone move sends
 * and whether a text still fits, so most tests first bring it to a chosen value. The last test
 * makes the sink fail and expects a fatal stop.
 */
#include "shell/printer_output.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"

namespace crew {
namespace {

// The sink is declared first because members are built in order and `out` refers to it.
struct PrinterOutputTest : ::testing::Test {
  FakePrinter sink;
  PrinterOutput out{sink};
};

TEST_F(PrinterOutputTest, ALineOf85CharactersIsEndedAfterThe80th) {
  out.send(std::string(85, 'x'));
  out.line_end();
  EXPECT_EQ(sink.bytes, std::string(80, 'x') + "\r\n" + std::string(5, 'x') + "\r\n")
      << dump_bytes(sink.bytes);
}

// The 80th character already ends the line, so the explicit line end adds a second CR LF.
TEST_F(PrinterOutputTest, ExactlyEightyCharactersAndALineEndLeaveAnEmptyLine) {
  out.send(std::string(80, 'y'));
  out.line_end();
  EXPECT_EQ(sink.bytes, std::string(80, 'y') + "\r\n\r\n");
}

TEST_F(PrinterOutputTest, ControlBytesDoNotCountButPrintableBytesOfEscapesDo) {
  // Of these four bytes only "8" has a code of 32 or more. The literal is split so that the 8 is
  // not read as part of the hex escape.
  out.send(
      "\x1b"
      "8\x0e\x14");
  EXPECT_EQ(out.count(), 1);
  out.send("abc\r");
  EXPECT_EQ(out.count(), 0);
}

TEST_F(PrinterOutputTest, TabPadsToTheColumnOrStartsANewLine) {
  out.send("ab");
  // From count 2, three blanks bring the count to 5 and "c" lands in column 6. Column 4 is then
  // already passed, so the next tab ends the line and sends three blanks.
  out.tab(6);
  out.send("c");
  out.tab(4);
  out.send("d");
  EXPECT_EQ(sink.bytes, "ab   c\r\n   d");
}

TEST_F(PrinterOutputTest, ZoneMovesGoToTheNextZoneAndEndTheLineBefore71) {
  struct {
    int count;           // columns already on the line
    std::string expect;  // bytes the zone move sends
  } cases[] = {
      {0, std::string(14, ' ')},   // column 1 -> 15
      {13, " "},                   // column 14 -> 15
      {14, std::string(14, ' ')},  // column 15 -> 29
      {27, " "},                   // column 28 -> 29
      {28, std::string(14, ' ')},  // column 29 -> 43
      {55, " "},                   // column 56 -> 57
      {56, "\r\n"},                // column 57: the next would be 71
      {75, "\r\n"},
  };
  for (const auto& c : cases) {
    FakePrinter s;
    PrinterOutput o{s};
    o.send(std::string(static_cast<std::size_t>(c.count), 'x'));
    // Drops the filler, leaving just what the zone move sends; the column count is unaffected.
    s.bytes.clear();
    o.next_zone();
    EXPECT_EQ(s.bytes, c.expect) << "after " << c.count << " columns";
  }
}

TEST_F(PrinterOutputTest, ATextThatDoesNotFitOnANonEmptyLineStartsANewOne) {
  out.send(std::string(75, 'a'));
  // 75 + 6 = 81 columns would not fit, so the line end comes before the text instead of splitting
  // it.
  out.text("123456");
  EXPECT_EQ(sink.bytes, std::string(75, 'a') + "\r\n123456");
  FakePrinter s2;
  PrinterOutput o2{s2};
  o2.text(std::string(90, 'b'));  // on an empty line it is cut at column 80
  EXPECT_EQ(s2.bytes, std::string(80, 'b') + "\r\n" + std::string(10, 'b'));
}

TEST_F(PrinterOutputTest, ASinkFailureIsAStandardErrorStop) {
  sink.fail_with(ENOSPC);
  try {
    out.send("x");
    ADD_FAILURE() << "no error stop";
  } catch (const FatalStop& f) {
    EXPECT_EQ(f.error, "Out of paper");
  }
}

}  // namespace
}  // namespace crew
