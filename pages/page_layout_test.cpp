/*
 * Feeds byte streams to PageLayout and compares the sheets, runs and notices that come out. Most
 * cases go through lay_out(), which uses a new layout for each stream; those about notices, split
 * writes or several jobs drive a PageLayout themselves, since they depend on state that lasts
 * between calls. Expected positions are built from kTop and the line spacing in 1/216 inch.
 * describe() and dump_bytes() make the failure messages readable.
 */
#include "pages/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fakes.h"

namespace crew::pages {
namespace {

using namespace std::string_literals;

// The sheets of a whole byte stream.
std::vector<Page> lay_out(std::string_view bytes, const Paper& paper = kLetter) {
  PageLayout layout(paper);
  layout.feed(bytes);
  return layout.finish();
}

// Styles are named only when set, so a plain run shows just its place and text.
std::string describe(const TextRun& r) {
  std::string s = "{top " + std::to_string(r.top) + ", column " + std::to_string(r.column) +
                  ", \"" + dump_bytes(r.text) + "\"";
  if (r.style.double_width) s += ", double";
  if (r.style.emphasized) s += ", emphasized";
  if (r.style.underlined) s += ", underlined";
  return s + "}";
}

std::string describe(const Page& p) {
  std::string s;
  for (const TextRun& r : p.runs) s += describe(r) + "\n";
  return s;
}

// The values stand in the order of the fields: double width, emphasized, underlined.
constexpr Style kPlain{};
constexpr Style kDouble{true, false, false};
constexpr Style kBold{false, true, false};
constexpr Style kUnderlined{false, false, true};

// 1/6 inch and 1/8 inch in 1/216 inch.
constexpr int kSixth = 36;
// 216 / 8 = 27, the spacing that ESC 0 sets.
constexpr int kEighth = 27;
constexpr int kTop = kLetter.top_of_form;

// CREWLIST's set-up before each report: initialize, 1/8 inch, skip 6 lines.
const std::string kListSetup =
    "\x1b@\x1b"
    "0\x1bN\x06"s;
// CREWSET's set-up.
const std::string kSetSetup =
    "\x1b"
    "8\x1b"
    "B\x02\x1b"
    "0\x1bN\x06\x1bM\x07\x1bQ]"s;

// The runs are compared in the order of printing, so text printed over a line is expected after
// the text below it.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<TextRun> runs;  // of the only sheet
};

TEST(PageLayoutTest, PlacesTextOnItsLineAndColumn) {
  // Many literals are split after a hex escape because a hex digit that follows would be read as
  // part of it: "\x1b" and "0A" must stay apart, while "\x1bN" needs no split.
  const Case cases[] = {
      {"lines end with CR LF at 1/6 inch",
       "AB\r\nCD\r\n",
       {{kTop, 0, "AB", kPlain}, {kTop + kSixth, 0, "CD", kPlain}}},
      {"ESC 0 sets 1/8 inch",
       "\x1b"
       "0A\r\n\r\nB",
       {{kTop, 0, "A", kPlain}, {kTop + 2 * kEighth, 0, "B", kPlain}}},
      {"blanks are printed characters", "     X", {{kTop, 0, "     X", kPlain}}},
      {"LF alone also returns the carriage",
       "AB\n\n\nCD",
       {{kTop, 0, "AB", kPlain}, {kTop + 3 * kSixth, 0, "CD", kPlain}}},
      {"CR alone prints over the same line",
       "AB\rCD",
       {{kTop, 0, "AB", kPlain}, {kTop, 0, "CD", kPlain}}},
      {"HT goes to the next multiple of 8 columns",
       "A\tB",
       {{kTop, 0, "A", kPlain}, {kTop, 8, "B", kPlain}}},
      {"BS steps back one column", "AB\bC", {{kTop, 0, "AB", kPlain}, {kTop, 1, "C", kPlain}}},
      {"code-page-437 bytes are kept as they are",
       "\xc9\xcd\xbb\xf1\x82",
       {{kTop, 0, "\xc9\xcd\xbb\xf1\x82", kPlain}}},
      {"NUL, BEL, DC1, DC3 and DEL print nothing and take no column",
       "\x00"
       "A\x07\x11\x13\x7f"
       "B"s,
       {{kTop, 0, "AB", kPlain}}},
      {"other control codes take no column",
       "A\x01\x1c\x1f"
       "B",
       {{kTop, 0, "AB", kPlain}}},
  };
  for (const Case& c : cases) {
    const std::vector<Page> pages = lay_out(c.bytes);
    // The test stops here when the count is wrong, as pages[0] may not exist.
    ASSERT_EQ(pages.size(), 1u) << c.name;
    EXPECT_EQ(pages[0].runs, c.runs) << c.name << "\n" << describe(pages[0]);
  }
}

TEST(PageLayoutTest, CarriesOutTheCharacterStyles) {
  // Double-width characters move the head by two columns, which fixes the columns after them: "AB"
  // in double width puts "CD" at column 4. In the ESC @ case "B" stands at column 2, since the
  // reset clears the styles but does not move the head.
  const Case cases[] = {
      {"SO is double width up to DC4",
       "\x0e"
       "AB\x14"
       "CD",
       {{kTop, 0, "AB", kDouble}, {kTop, 4, "CD", kPlain}}},
      {"SO ends at the line end",
       "\x0e"
       "AB\r\nCD",
       {{kTop, 0, "AB", kDouble}, {kTop + kSixth, 0, "CD", kPlain}}},
      {"ESC SO and ESC DC4 are SO and DC4",
       "\x1b\x0e"
       "A\x1b\x14"
       "B",
       {{kTop, 0, "A", kDouble}, {kTop, 2, "B", kPlain}}},
      {"ESC W 1 stays on over line ends until ESC W 0",
       "\x1bW\x01"
       "A\r\nB\x1bW0C"s,
       {{kTop, 0, "A", kDouble},
        {kTop + kSixth, 0, "B", kDouble},
        {kTop + kSixth, 2, "C", kPlain}}},
      {"the name line of the employee list: NUL, ESC E ... ESC F",
       "\x00\x1b"
       "E12-SMITH\x1b"
       "F\r\nPREFERRED"s,
       {{kTop, 0, "12-SMITH", kBold}, {kTop + kSixth, 0, "PREFERRED", kPlain}}},
      {"emphasized outlives the line end",
       "\x1b"
       "EA\r\nB\x1b"
       "FC",
       {{kTop, 0, "A", kBold}, {kTop + kSixth, 0, "B", kBold}, {kTop + kSixth, 1, "C", kPlain}}},
      {"ESC - 1 / ESC - 0 underline, blanks too",
       "\x1b-\x01Task 1\x1b-\x00\r\nX"s,
       {{kTop, 0, "Task 1", kUnderlined}, {kTop + kSixth, 0, "X", kPlain}}},
      {"ESC - '1' / ESC - '0' underline as well",
       "\x1b-1A\x1b-0B",
       {{kTop, 0, "A", kUnderlined}, {kTop, 1, "B", kPlain}}},
      {"ESC @ ends every style",
       "\x1b"
       "E\x1b-\x01\x1bW\x01"
       "A\x1b@B"s,
       {{kTop, 0, "A", {true, true, true}}, {kTop, 2, "B", kPlain}}},
  };
  for (const Case& c : cases) {
    const std::vector<Page> pages = lay_out(c.bytes);
    ASSERT_EQ(pages.size(), 1u) << c.name;
    EXPECT_EQ(pages[0].runs, c.runs) << c.name << "\n" << describe(pages[0]);
  }
}

TEST(PageLayoutTest, DateHeadingIsOneDoubleWidthLine) {
  // CREWLIST's set-up, then the date heading of a report on 7 March 1987.
  const std::string bytes = kListSetup + "\r\n\r\n\x0e" + std::string(11, ' ') +
                            "03-07-1987\r\n\r\n\x14\r\n" + "   JOB #";
  const std::vector<Page> pages = lay_out(bytes);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<TextRun> expected = {
      {kTop + 2 * kEighth, 0, std::string(11, ' ') + "03-07-1987", kDouble},
      {kTop + 5 * kEighth, 0, "   JOB #", kPlain},
  };
  EXPECT_EQ(pages[0].runs, expected) << describe(pages[0]);
  // 11 blanks and 10 characters of the date make 21 characters of two columns each.
  EXPECT_EQ(pages[0].runs[0].width(), 42);
}

TEST(PageLayoutTest, SetUpCodesPrintNothing) {
  // ESC Q ] in the second set-up asks for column 93, which lies beyond the carriage and is ignored
  // without a notice.
  for (const std::string& setup : {kListSetup, kSetSetup}) {
    PageLayout layout;
    layout.feed(setup + "X");
    const std::vector<Page> pages = layout.finish();
    ASSERT_EQ(pages.size(), 1u) << dump_bytes(setup);
    const std::vector<TextRun> expected = {{kTop, 0, "X", kPlain}};
    EXPECT_EQ(pages[0].runs, expected) << dump_bytes(setup);
    EXPECT_TRUE(layout.take_notices().empty()) << dump_bytes(setup);
  }
}

// Each report ends with a form feed and ESC @. The last form feed moves the head to a third sheet,
// but nothing is printed there, so two sheets come out.
TEST(PageLayoutTest, FormFeedStartsTheNextSheetAtItsTopOfForm) {
  const std::vector<Page> pages =
      lay_out(kListSetup + "ONE\r\n\x0c\x1b@" + kListSetup + "TWO\r\n\x0c\x1b@");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].runs, (std::vector<TextRun>{{kTop, 0, "ONE", kPlain}}));
  EXPECT_EQ(pages[1].runs, (std::vector<TextRun>{{kTop, 0, "TWO", kPlain}}));
}

// A lone form feed ejects a sheet, so one blank page is due. In the second stream the middle sheet
// is never printed on; it appears when "B" makes the list grow to three.
TEST(PageLayoutTest, FormFeedsWithNothingBetweenGiveBlankSheets) {
  EXPECT_EQ(lay_out("\x0c").size(), 1u);
  const std::vector<Page> pages = lay_out(
      "A\x0c\x0c"
      "B");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[1].runs.empty());
  EXPECT_EQ(pages[2].runs, (std::vector<TextRun>{{kTop, 0, "B", kPlain}}));
}

// Line feeds, styles and NUL leave no runs, and the head has not passed the first sheet, so no
// sheet is returned.
TEST(PageLayoutTest, NothingPrintedGivesNoSheet) {
  for (const std::string& bytes : {""s, kListSetup, kSetSetup,
                                   "\r\n\x1b"
                                   "E\x00"s}) {
    EXPECT_TRUE(lay_out(bytes).empty()) << dump_bytes(bytes);
  }
}

// Lines numbered from 1 on 1/8-inch spacing, each ended by CR LF.
std::string numbered_lines(int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += "L" + std::to_string(i) + "\r\n";
  return s;
}

TEST(PageLayoutTest, SkipOverThePerforation) {
  // An 11-inch sheet holds 88 lines of 1/8 inch; skipping 6 leaves 82.
  const std::vector<Page> pages = lay_out(kListSetup + numbered_lines(83));
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].runs.size(), 82u);
  EXPECT_EQ(pages[0].runs.back().text, "L82");
  EXPECT_EQ(pages[0].runs.back().top, kTop + 81 * kEighth);
  EXPECT_EQ(pages[1].runs, (std::vector<TextRun>{{kTop, 0, "L83", kPlain}}));

  // A4 is 11.69 inches, 93.5 lines of 1/8 inch: 88 lines begin above the
  // bottom margin of 6.
  const std::vector<Page> a4 = lay_out(kListSetup + numbered_lines(89), kA4);
  ASSERT_EQ(a4.size(), 2u);
  // 93.5 - 6 leaves 87.5 lines, so the starts 0 to 87 fit, which makes 88.
  EXPECT_EQ(a4[0].runs.size(), 88u);
  EXPECT_EQ(a4[1].runs, (std::vector<TextRun>{{kA4.top_of_form, 0, "L89", kPlain}}));
}

// 66 lines of 36 make 2376, which is 11 inches. Only the last run of the second sheet is compared,
// because sheets are cut at the paper's edge and not at the top of form.
TEST(PageLayoutTest, WithoutSkipTheFormIsSixtySixLinesOfOneSixth) {
  // The 67th line stands at the top of form of the second sheet; the lines
  // before it run over the perforation as on continuous paper.
  const std::vector<Page> pages = lay_out(numbered_lines(67));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].runs.back(), (TextRun{kTop, 0, "L67", kPlain}));
  // ESC O cancels the skip.
  const std::vector<Page> cancelled = lay_out("\x1bN\x06\x1bO" + numbered_lines(67));
  EXPECT_EQ(cancelled[1].runs.back(), (TextRun{kTop, 0, "L67", kPlain}));
}

// The parameter of ESC Q is the value of the byte itself: ']' is 93 and '(' is 40.
TEST(PageLayoutTest, LinePastTheRightMarginContinuesOnTheNextLine) {
  // 85 characters: 80 on the first line, 5 on the next.
  std::string line;
  for (int i = 0; i < 85; ++i) line += static_cast<char>('A' + i % 26);
  const std::vector<Page> pages = lay_out(line);
  ASSERT_EQ(pages[0].runs.size(), 2u) << describe(pages[0]);
  EXPECT_EQ(pages[0].runs[0], (TextRun{kTop, 0, line.substr(0, 80), kPlain}));
  EXPECT_EQ(pages[0].runs[1], (TextRun{kTop + kSixth, 0, line.substr(80), kPlain}));

  // The right margin at column 93 is beyond the carriage and changes nothing.
  EXPECT_EQ(lay_out("\x1bQ]" + line)[0].runs[0].text.size(), 80u);
  // The right margin at column 40.
  EXPECT_EQ(lay_out("\x1bQ(" + line)[0].runs[0].text.size(), 40u);

  // Double width for one line: 40 characters fill the line; the 41st goes to
  // the next line in normal width.
  const std::vector<Page> wide = lay_out("\x0e" + line.substr(0, 41));
  // 40 characters of two columns reach column 80. The automatic line end also ends SO, hence the
  // plain style of the 41st.
  ASSERT_EQ(wide[0].runs.size(), 2u) << describe(wide[0]);
  EXPECT_EQ(wide[0].runs[0], (TextRun{kTop, 0, line.substr(0, 40), kDouble}));
  EXPECT_EQ(wide[0].runs[1], (TextRun{kTop + kSixth, 0, line.substr(40, 1), kPlain}));
}

// ESC l moves the head from column 0 to 5 at once. ESC J feeds 18 without a carriage return, so
// "C" goes on at column 6, while each LF returns to column 5. ESC 3 with 9 sets a spacing of 9,
// and ESC A with 2 sets 2 * 3 = 6.
TEST(PageLayoutTest, LeftMarginAndFeeds) {
  const std::vector<Page> pages = lay_out(
      "\x1bl\x05"
      "A\r\nB\x1bJ\x12"
      "C\x1b"
      "3\x09\n"
      "D\x1b"
      "A\x02\n"
      "E");
  const std::vector<TextRun> expected = {
      {kTop, 5, "A", kPlain},
      {kTop + kSixth, 5, "B", kPlain},
      {kTop + kSixth + 18, 6, "C", kPlain},
      {kTop + kSixth + 18 + 9, 5, "D", kPlain},
      {kTop + kSixth + 18 + 9 + 6, 5, "E", kPlain},
  };
  EXPECT_EQ(pages[0].runs, expected) << describe(pages[0]);
}

// For commands that are consumed without being shown: what must still be printed, and what must be
// reported.
struct SkipCase {
  const char* name;
  std::string bytes;
  std::string printed;  // the text of the one line
  std::string notice;   // part of the one notice, empty for none
};

TEST(PageLayoutTest, SkipsWhatItDoesNotShow) {
  // Text follows each command, so a wrong length shows up as lost or extra characters. In the
  // 24-dot image, mode 0x27 (39) takes 3 bytes for each of its 2 columns, which uses up "abcdef"
  // and leaves "B". In ESC C B B the first B is the page length and the second is printed.
  const SkipCase cases[] = {
      {"unknown command", "A\x1bzB", "AB", "unknown printer command ESC z (27 122)"},
      {"unknown command with a control byte",
       "A\x1b\x01"
       "B",
       "AB", "ESC (27 1)"},
      {"ESC ESC drops the first",
       "A\x1b\x1b"
       "EB",
       "AB", "ESC (27 27)"},
      {"italic",
       "A\x1b"
       "4B\x1b"
       "5C",
       "ABC", "ESC 4 (27 52)"},
      {"master select with its parameter",
       "A\x1b!\x20"
       "B",
       "AB", "ESC ! (27 33)"},
      {"page length in inches",
       "A\x1b"
       "C\x00\x0b"
       "B"s,
       "AB", "ESC C (27 67)"},
      {"page length in lines",
       "A\x1b"
       "CBB",
       "AB", "ESC C (27 67)"},
      {"bit image with its data", "A\x1bK\x03\x00xyzB"s, "AB", "ESC K (27 75)"},
      {"24-dot bit image",
       "A\x1b*\x27\x02\x00"
       "abcdefB"s,
       "AB", "ESC * (27 42)"},
      {"tab stops up to NUL",
       "A\x1b"
       "D\x05\x0a\x00"
       "B"s,
       "AB", "ESC D (27 68)"},
      {"condensed",
       "A\x0f"
       "B\x12"
       "C",
       "ABC", "condensed"},
      {"the printer-specific set-up codes",
       "A\x1b"
       "8\x1b"
       "B\x02\x1bM\x07"
       "B",
       "AB", ""},
  };
  for (const SkipCase& c : cases) {
    PageLayout layout;
    layout.feed(c.bytes);
    const std::vector<Page> pages = layout.finish();
    ASSERT_EQ(pages.size(), 1u) << c.name;
    // The runs are joined, so this compares the characters alone and not their columns or styles.
    std::string printed;
    for (const TextRun& r : pages[0].runs) printed += r.text;
    EXPECT_EQ(printed, c.printed) << c.name << "\n" << describe(pages[0]);
    const std::vector<std::string> notices = layout.take_notices();
    if (c.notice.empty()) {
      // The message is built only when the check fails, and then there is a first notice to show.
      EXPECT_TRUE(notices.empty()) << c.name << ": " << notices.front();
    } else {
      ASSERT_FALSE(notices.empty()) << c.name;
      // Only the first notice is looked at. The italic case gives two, one for ESC 4 and one for
      // ESC 5.
      EXPECT_NE(notices.front().find(c.notice), std::string::npos)
          << c.name << ": " << notices.front();
    }
  }
}

TEST(PageLayoutTest, EachNoticeOnce) {
  PageLayout layout;
  layout.feed("\x1bz\x1bz\x1by\x1bz");
  layout.finish();
  const std::vector<std::string> notices = layout.take_notices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].find("ESC z"), std::string::npos);
  EXPECT_NE(notices[1].find("ESC y"), std::string::npos);
  // Taking the notices empties the list but does not forget their texts, so the same command stays
  // silent afterwards, even after finish().
  layout.feed("\x1bz");
  EXPECT_TRUE(layout.take_notices().empty());
}

TEST(PageLayoutTest, CutOffSequenceAtTheEndIsDroppedWithANotice) {
  // The tails cover a lone ESC, a missing parameter, an image with 2 of its 16 data bytes, and ESC
  // C NUL, whose inch count has not come.
  for (const std::string& tail : {"\x1b"s, "\x1bQ"s,
                                  "\x1bK\x10\x00"
                                  "ab"s,
                                  "\x1b"
                                  "C\x00"s}) {
    PageLayout layout;
    layout.feed("A" + tail);
    const std::vector<Page> pages = layout.finish();
    ASSERT_EQ(pages.size(), 1u) << dump_bytes(tail);
    EXPECT_EQ(pages[0].runs, (std::vector<TextRun>{{kTop, 0, "A", kPlain}})) << dump_bytes(tail);
    const std::vector<std::string> notices = layout.take_notices();
    ASSERT_FALSE(notices.empty()) << dump_bytes(tail);
    // The image gives two notices: that the command was skipped, when its count arrived, and that
    // it was cut off, at the end. The second is therefore sought at the back.
    EXPECT_NE(notices.back().find("cut off"), std::string::npos) << notices.back();
  }
}

TEST(PageLayoutTest, SequenceSplitBetweenWritesIsJoined) {
  const std::string bytes =
      "\x1b"
      "E"
      "A"
      "\x1b-\x01"
      "B"
      "\x1bK\x02\x00zz"
      "C"
      "\x1b"
      "F"s;
  PageLayout layout;
  // One byte for each call makes both the collected sequence and the count of image data still to
  // skip last from call to call.
  for (char ch : bytes) layout.feed(std::string_view(&ch, 1));
  const std::vector<Page> pages = layout.finish();
  // The image takes no column, so "B" and "C" stay side by side and form one run.
  const std::vector<TextRun> expected = {{kTop, 0, "A", kBold},
                                         {kTop, 1, "BC", {false, true, true}}};
  EXPECT_EQ(pages[0].runs, expected) << describe(pages[0]);
}

TEST(PageLayoutTest, EndOfJobTearsOffTheSheetAndKeepsTheSettings) {
  PageLayout layout;
  // The job ends just after an ESC, with emphasized print on and 1/8 inch spacing set.
  layout.feed(kListSetup +
              "ONE\r\nTWO\x1b"
              "E\x1b");
  const std::vector<Page> first = layout.end_job();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].runs.size(), 2u);
  // The pending ESC joins the next job's "F"; 1/8 inch spacing stays.
  layout.feed("FA\r\nB");
  const std::vector<Page> second = layout.finish();
  ASSERT_EQ(second.size(), 1u);
  // "A" is plain because the joined ESC F ended the emphasized print carried over from the first
  // job. Both lines count from the top of form of a fresh sheet.
  const std::vector<TextRun> expected = {{kTop, 0, "A", kPlain}, {kTop + kEighth, 0, "B", kPlain}};
  EXPECT_EQ(second[0].runs, expected) << describe(second[0]);
  // The split sequence was completed, so nothing was dropped and no notice is due.
  EXPECT_TRUE(layout.take_notices().empty());
  // A job that ends with its form feed has only its own sheets.
  layout.feed("X\x0c\x1b@");
  EXPECT_EQ(layout.end_job().size(), 1u);
  // The job before has put the head back on a first sheet, so a job without any bytes returns
  // nothing.
  EXPECT_TRUE(layout.end_job().empty());
}

}  // namespace
}  // namespace crew::pages
