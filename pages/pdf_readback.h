#pragma once

// Reading a PDF back with poppler-utils, for the tests: the text as laid out,
// the words with their boxes, the fonts, and the pages as grey images.

#include <optional>
#include <string>
#include <vector>

namespace crew::pages {

// True when pdftotext can be run.
bool have_poppler();

// Runs a program (looked up on PATH) with the arguments and returns its
// standard output, or nullopt when it cannot be run or ends with a failure.
std::optional<std::string> run_tool(const std::vector<std::string>& argv);

// `pdftotext -layout`: the pages as text, separated by form feeds.
std::string layout_text(const std::string& pdf_path);

// A word of `pdftotext -bbox`, with its box in points from the page's top left.
struct Word {
  int page = 0;  // from 0
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  std::string text;
};
struct PdfWords {
  int pages = 0;
  double page_width = 0, page_height = 0;
  std::vector<Word> words;
  // The words with this text, from the top of the first page down and from
  // left to right; find() the first of them, or nullptr.
  std::vector<const Word*> all(const std::string& text) const;
  const Word* find(const std::string& text) const;
};
PdfWords words(const std::string& pdf_path);

// `pdffonts`: the names of the fonts in the document.
std::string font_list(const std::string& pdf_path);

// A page as a grey image (`pdftoppm -gray`), one byte per pixel, 0 black.
struct GreyImage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // How much ink the rectangle holds, in points at `dpi` pixels per inch: the
  // number of black pixels it would take (grey ones count in part).
  double ink(double x0_pt, double y0_pt, double x1_pt, double y1_pt, int dpi) const;
};
std::optional<GreyImage> grey_page(const std::string& pdf_path, int page, int dpi);

}  // namespace crew::pages
