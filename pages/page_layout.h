#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pages/escp_commands.h"
#include "pages/paper.h"

namespace crew::pages {

// How a run of characters is printed.
struct Style {
  bool double_width = false;  // each character two columns wide (SO, ESC W 1)
  bool emphasized = false;    // ESC E ... ESC F
  bool underlined = false;    // ESC - 1 ... ESC - 0
  bool operator==(const Style&) const = default;
};

// Characters printed side by side on one line in one style.
struct TextRun {
  int top = 0;       // the print head's top edge, in 1/216 inch below the sheet's top edge
  int column = 0;    // the first character's column, 0 for the leftmost (10 per inch)
  std::string text;  // code-page-437 bytes, one per character, blanks included
  Style style;

  // The number of columns the run covers.
  int width() const { return static_cast<int>(text.size()) * (style.double_width ? 2 : 1); }
  bool operator==(const TextRun&) const = default;
};

// One sheet of paper with what was printed on it, in the order it was printed.
struct Page {
  std::vector<TextRun> runs;
  bool operator==(const Page&) const = default;
};

// The printer, as far as the page is concerned: it takes the byte stream the
// programs send and lays it out on sheets of paper the way an ESC/P dot-matrix
// printer with continuous paper does. It carries out the commands the programs
// use:
//   ESC @ initialize, ESC 0 / ESC 2 / ESC 3 n / ESC A n line spacing,
//   ESC N n skip over the perforation, ESC O no skip, ESC Q n right margin,
//   ESC l n left margin, ESC J n a feed of n/216 inch,
//   SO (or ESC SO) double width for one line, ended by DC4, CR, LF, VT, FF or
//   the automatic line end; ESC W n double width until ESC W 0,
//   ESC E / ESC F emphasized, ESC - 1 / ESC - 0 underline,
//   CR, LF, VT, FF, HT (tab stops every 8 columns), BS;
// characters at 10 per inch, every byte from 32 up printed as its PC glyph.
// The printer-specific codes of the set-up (ESC 8, ESC B n, ESC M n), the
// printer's own NUL, BEL, DC1 and DC3, and ESC 9 are taken and change nothing.
// Other ESC/P commands are consumed with their parameters (bit images with
// their data), change nothing and give a notice; an escape sequence that is
// not known at all loses its ESC and the byte after it, with a notice; one cut
// off at the end of the stream is dropped with a notice. A line that would pass
// the right margin continues on the next line, as on the printer.
//
// Where a real printer would differ in a way a reader of the pages would
// regret, the pages keep what was sent: ESC @ keeps the text of the current
// line and the position of the sheets.
class PageLayout {
 public:
  explicit PageLayout(const Paper& paper = kLetter);

  // Takes more of the byte stream; a sequence split between two calls is
  // joined.
  void feed(std::string_view bytes);

  // Ends a print job: returns the sheets printed since the last end of a job,
  // the last one only when something is printed on it, and puts a fresh sheet
  // in at its top of form. The printer's settings stay as they are, and so do
  // the bytes of an unfinished escape sequence.
  std::vector<Page> end_job();

  // Ends the byte stream: an unfinished escape sequence is dropped (with a
  // notice) and the remaining sheets are returned as by end_job().
  std::vector<Page> finish();

  // Notices about what was skipped, each distinct notice once, in the order
  // they first arose, since the last call.
  std::vector<std::string> take_notices();

  const Paper& paper() const { return paper_; }

 private:
  void reset_settings();
  void byte(std::uint8_t b);
  // Acts on an escape sequence whose length is known; `bytes` holds the
  // sequence as far as it has come.
  void run_escape(const EscapeSequence& seq, std::string_view bytes);
  // Carries out a command of the kind kCarriedOut.
  void escape(std::string_view seq);
  void print(std::uint8_t ch);
  void carriage_return();
  // CR and a feed of `distance`.
  void line_feed(int distance);
  // A feed of `distance` that skips over the perforation when it reaches the
  // bottom margin.
  void feed_paper(int distance);
  void form_feed();
  void notice(std::string text);
  // The form (top of form to top of form) that holds the position.
  long form_of(long position) const;
  // The sheet (top edge to top edge) that holds the position.
  int sheet_of(long position) const;
  Page& sheet(int index);

  Paper paper_;
  // Settings.
  int line_spacing_ = 36;
  int bottom_margin_ = 0;  // skip over the perforation by this distance; 0 = off
  int left_margin_ = 0;    // columns
  int right_margin_ = kCarriageColumns;
  bool one_line_double_ = false;
  bool double_width_ = false;
  bool emphasized_ = false;
  bool underlined_ = false;
  // The print head: its column and its position on the paper, counted from
  // the top edge of the first sheet of the job.
  int column_ = 0;
  long position_ = 0;
  // The sheets of the job so far; sheets_[0] is the job's first sheet.
  std::vector<Page> sheets_;
  std::string pending_;   // an escape sequence whose length is not yet known
  std::size_t skip_ = 0;  // data bytes of a skipped command still to come
  std::set<std::string> noticed_;
  std::vector<std::string> notices_;
};

}  // namespace crew::pages
