#include "pages/pdf_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "pages/page_painter.h"
#include "pages/pdf_readback.h"
#include "pages/png_image.h"
#include "platform/fake/fakes.h"
#include "tests/support/required_tool.h"

namespace crew::pages {
namespace {

using namespace std::string_literals;

// CREWLIST's set-up before each report: initialize, 1/8 inch, skip 6 lines.
const std::string kSetup =
    "\x1b@\x1b"
    "0\x1bN\x06"s;

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CREW_REQUIRE_TOOL(have_poppler(), "pdftotext", "poppler-utils");
    std::string problem;
    font_ = PrinterFont::find(&problem);
    ASSERT_TRUE(font_) << problem;
  }

  // Lays out the bytes and writes them as a PDF; returns its path.
  std::string render(std::string_view bytes, const Paper& paper = kLetter) {
    PageLayout layout(paper);
    layout.feed(bytes);
    const std::vector<Page> pages = layout.finish();
    std::string problem;
    const std::optional<std::string> pdf = pdf_document(pages, paper, *font_, "test", &problem);
    EXPECT_TRUE(pdf) << problem;
    const std::string name = "out" + std::to_string(++count_) + ".pdf";
    dir_.write(name, pdf.value_or(""));
    return dir_.path() + "/" + name;
  }

  // The left edge of a column (from 1) and the top of a line of 1/8 inch
  // (from 1) on letter paper, in points.
  static double column_x(int column) { return kLetter.left_pt() + (column - 1) * 7.2; }
  static double line_top(int line) { return kLetter.top_of_form / 3.0 + (line - 1) * 9.0; }

  // The top of a word's box lies a little above the print head's top (the
  // font's own ascent); from one line to the next it moves by the line spacing.
  static void expect_on_line(const Word* word, int line) {
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(word->y_min, line_top(line) - 1, 1.0) << word->text;
  }
  static void expect_lines_apart(const Word* a, const Word* b, int lines) {
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(b->y_min - a->y_min, lines * 9.0, 0.05) << a->text << " / " << b->text;
  }

  std::unique_ptr<PrinterFont> font_;
  TempDir dir_;
  int count_ = 0;
};

TEST_F(PdfDocumentTest, TextStandsOnItsLineAndInItsColumn) {
  const std::string pdf =
      render(kSetup + "FIRST\r\n\r\n    COLUMN5\r\n" + std::string(74, ' ') + "LAST75\r\n");
  const PdfWords w = words(pdf);
  ASSERT_EQ(w.pages, 1);
  EXPECT_NEAR(w.page_width, 612, 0.5);
  EXPECT_NEAR(w.page_height, 792, 0.5);
  static const struct {
    const char* word;
    int line, column;
  } cases[] = {{"FIRST", 1, 1}, {"COLUMN5", 3, 5}, {"LAST75", 4, 75}};
  for (const auto& c : cases) {
    const Word* word = w.find(c.word);
    ASSERT_NE(word, nullptr) << c.word;
    EXPECT_NEAR(word->x_min, column_x(c.column), 0.3) << c.word;
    EXPECT_NEAR(word->x_max - word->x_min, 7.2 * static_cast<double>(std::string(c.word).size()),
                0.3)
        << c.word;
    expect_on_line(word, c.line);
    expect_lines_apart(w.find("FIRST"), word, c.line - 1);
  }
  // The last character of the longest line ends at the 80th column.
  EXPECT_NEAR(w.find("LAST75")->x_max, column_x(81), 0.3);

  const std::string text = layout_text(pdf);
  EXPECT_NE(text.find("FIRST"), std::string::npos) << text;
  EXPECT_NE(text.find("    COLUMN5"), std::string::npos) << text;
}

TEST_F(PdfDocumentTest, DoubleWidthTitleIsTwiceAsWide) {
  const std::string pdf =
      render(kSetup + "\x0e" + std::string(12, ' ') + "EMPLOYEE LIST\x14\r\nEMPLOYEE LIST\r\n");
  const PdfWords w = words(pdf);
  ASSERT_EQ(w.all("EMPLOYEE").size(), 2u);
  const Word* wide = w.all("EMPLOYEE")[0];
  const Word* narrow = w.all("EMPLOYEE")[1];
  EXPECT_NEAR(wide->x_max - wide->x_min, 2 * 8 * 7.2, 0.5);
  EXPECT_NEAR(narrow->x_max - narrow->x_min, 8 * 7.2, 0.5);
  // 12 double-width blanks before it: it starts in column 25.
  EXPECT_NEAR(wide->x_min, column_x(25), 0.5);
  EXPECT_NEAR(w.find("LIST")->x_min, column_x(25 + 18), 0.5);
  // Same height.
  EXPECT_NEAR(wide->y_max - wide->y_min, narrow->y_max - narrow->y_min, 0.5);
}

TEST_F(PdfDocumentTest, EmphasizedIsBoldAndUnderlinedHasItsLine) {
  const std::string pdf = render(kSetup +
                                 "\x00\x1b"
                                 "E12-SMITH\x1b"
                                 "F\r\n12-SMITH\r\n"s +
                                 "\x1b-\x01UNDERLINED\x1b-\x00\r\nUNDERLINED\r\n"s);
  EXPECT_NE(font_list(pdf).find("Bold"), std::string::npos) << font_list(pdf);
  const PdfWords w = words(pdf);
  ASSERT_EQ(w.all("12-SMITH").size(), 2u);
  ASSERT_EQ(w.all("UNDERLINED").size(), 2u);
  const Word* bold = w.all("12-SMITH")[0];
  const Word* plain = w.all("12-SMITH")[1];
  const Word* under = w.all("UNDERLINED")[0];
  const Word* bare = w.all("UNDERLINED")[1];
  // Bold and plain take the same columns.
  EXPECT_NEAR(bold->x_min, plain->x_min, 0.1);
  EXPECT_NEAR(bold->x_max, plain->x_max, 0.1);

  constexpr int kDpi = 144;
  const std::optional<GreyImage> image = grey_page(pdf, 0, kDpi);
  ASSERT_TRUE(image);
  auto ink_of = [&](const Word* word) {
    return image->ink(word->x_min, word->y_min, word->x_max, word->y_max, kDpi);
  };
  EXPECT_GT(ink_of(bold), ink_of(plain) * 1.25) << "emphasized print is darker";
  // The underline lies at the bottom of the print head, below the baseline
  // and above the next line: a line of 0.6 point under all 10 columns.
  auto ink_below = [&](const Word* word) {
    const double head_bottom = line_top(1) + (word->y_min - w.find("12-SMITH")->y_min) + kHeadPt;
    return image->ink(word->x_min, head_bottom - 2.0, word->x_max, head_bottom, kDpi);
  };
  const double line_ink = 72 * 0.6 * (kDpi / 72.0) * (kDpi / 72.0);
  EXPECT_NEAR(ink_below(under), line_ink, line_ink / 5);
  EXPECT_LT(ink_below(bare), line_ink / 10);
}

TEST_F(PdfDocumentTest, FormFeedAndPerforationSkipStartNewPages) {
  std::string lines;
  for (int i = 1; i <= 83; ++i) lines += "LINE" + std::to_string(i) + "\r\n";
  const std::string pdf = render(kSetup + "REPORT1\r\n\x0c\x1b@" + kSetup + lines + "\x0c\x1b@");
  const PdfWords w = words(pdf);
  ASSERT_EQ(w.pages, 3);
  EXPECT_EQ(w.find("REPORT1")->page, 0);
  EXPECT_EQ(w.find("LINE1")->page, 1);
  expect_on_line(w.find("LINE1"), 1);
  EXPECT_EQ(w.find("LINE82")->page, 1);
  expect_lines_apart(w.find("LINE1"), w.find("LINE82"), 81);
  EXPECT_EQ(w.find("LINE83")->page, 2);
  expect_on_line(w.find("LINE83"), 1);
  // pdftotext ends each page with a form feed.
  const std::string text = layout_text(pdf);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << text;
}

TEST_F(PdfDocumentTest, PcCharactersAreTheirUnicodeCharacters) {
  // A box with ± inside, a rule of code 241, and accented letters.
  const std::string pdf =
      render(kSetup +
             "\xc9\xcd\xcd\xbb\r\n\xba\xf1"
             "1\xba\r\n\xc8\xcd\xcd\xbc\r\n" +
             std::string(10, '\xf1') + "\r\n\x80\x81\x82\x83\x84\x85\x86\x87\x8c\x94\xe1\r\n");
  const std::string text = layout_text(pdf);
  for (const char* expected : {"╔══╗", "║±1║", "╚══╝", "±±±±±±±±±±", "Çüéâäàåçîöß"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // Each box character in its own column.
  const PdfWords w = words(pdf);
  const Word* top = w.find("╔══╗");
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(top->x_max - top->x_min, 4 * 7.2, 0.3);
}

TEST_F(PdfDocumentTest, UnknownEscapeSequenceIsSkipped) {
  const std::string pdf = render(kSetup + "BEFORE\x1bzAFTER\x1b\x01!\r\n");
  EXPECT_NE(layout_text(pdf).find("BEFOREAFTER!"), std::string::npos) << layout_text(pdf);
}

TEST_F(PdfDocumentTest, PagesHaveNoTransparencyForPostScriptToFlatten) {
  const std::string pdf =
      dir_.read(render(kSetup + "TEXT\r\n\x0cMORE\r\n").substr(dir_.path().size() + 1))
          .value_or("");
  ASSERT_NE(pdf.find("/Type /Page"), std::string::npos);
  EXPECT_EQ(pdf.find("/Transparency"), std::string::npos);
  // Still a whole document.
  EXPECT_EQ(words(dir_.path() + "/out" + std::to_string(count_) + ".pdf").pages, 2);
}

TEST_F(PdfDocumentTest, A4PaperOnRequest) {
  const std::string pdf = render(kSetup + "A4 PAGE\r\n", kA4);
  const PdfWords w = words(pdf);
  EXPECT_NEAR(w.page_width, 595.3, 0.5);
  EXPECT_NEAR(w.page_height, 841.9, 0.5);
  EXPECT_NEAR(w.find("A4")->x_min, (595.2756 - 576) / 2, 0.3);
}

TEST_F(PdfDocumentTest, PngPageHasTheSizeOfThePaper) {
  PageLayout layout;
  layout.feed(kSetup +
              "\x1b"
              "EINK\x1b"
              "F");
  const std::vector<Page> pages = layout.finish();
  std::string problem;
  const std::optional<std::string> png = png_image(pages[0], kLetter, *font_, 72, &problem);
  ASSERT_TRUE(png) << problem;
  EXPECT_EQ(png->substr(1, 3), "PNG");
  // Read back through its size: 612 x 792 pixels at 72 dpi (big-endian in the IHDR chunk).
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>((*png)[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>((*png)[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>((*png)[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>((*png)[at + 3]));
  };
  EXPECT_EQ(be32(16), 612u);
  EXPECT_EQ(be32(20), 792u);
}

}  // namespace
}  // namespace crew::pages
