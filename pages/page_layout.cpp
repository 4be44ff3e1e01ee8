/*
 * Turns the printer's byte stream into sheets of placed text. feed() skips counted data (skip_),
 * collects an escape sequence (pending_) or hands a plain byte to byte(); skip_ and pending_ are
 * not in use at the same time. A sequence whose length is known goes to run_escape(), which
 * carries it out through escape(), ignores it or records a notice. print() places each character
 * with the settings then in force. The position runs on over all sheets of a job until end_job()
 * hands them over and returns it to the top of form.
 */
#include "pages/page_layout.h"

#include <algorithm>
#include <utility>

#include "pages/escp_commands.h"

namespace crew::pages {

namespace {

constexpr std::uint8_t kNul = 0, kBel = 7, kBs = 8, kHt = 9, kLf = 10, kVt = 11, kFf = 12, kCr = 13,
                       kSo = 14, kSi = 15, kDc1 = 17, kDc2 = 18, kDc3 = 19, kDc4 = 20, kCan = 24,
                       kEsc = 27, kDel = 127;
constexpr int kTabStep = 8;

int param(std::string_view seq, std::size_t i) { return static_cast<std::uint8_t>(seq[i]); }

}  // namespace

// The position starts at the top of form and moves only down within a job, so form_of() does not
// divide a negative number.
PageLayout::PageLayout(const Paper& paper) : paper_(paper) { position_ = paper_.top_of_form; }

// Distances are in 1/216 inch, so 36 is 1/6 inch. The head stays where it is: after a left margin
// of 5 is reset, text goes on at the old column until the next carriage return.
void PageLayout::reset_settings() {
  line_spacing_ = 36;
  bottom_margin_ = 0;
  left_margin_ = 0;
  right_margin_ = kCarriageColumns;
  one_line_double_ = false;
  double_width_ = false;
  emphasized_ = false;
  underlined_ = false;
}

void PageLayout::feed(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Skipping comes first because image data may hold any byte, 27 and line feeds included, and
    // none of it may act as a command.
    if (skip_ > 0) {
      const std::size_t n = std::min(skip_, bytes.size() - i);
      skip_ -= n;
      i += n;
      continue;
    }
    if (pending_.empty()) {
      byte(static_cast<std::uint8_t>(bytes[i++]));
      continue;
    }
    // Inside an escape sequence: take bytes until its length is known.
    pending_ += bytes[i++];
    // The sequence is classified afresh with each added byte, until its length can be told.
    const EscapeSequence seq = escape_sequence(pending_);
    if (seq.length == 0) continue;
    if (seq.length > pending_.size()) {
      // Data whose count is known: the rest is skipped as it comes.
      skip_ = seq.length - pending_.size();
      // The header alone is enough here, as the sequences with counted data are all of the
      // unsupported kind and need just their name for the notice. After ESC K 5 1, 4 of 265 bytes
      // are in and 261 are skipped.
      run_escape(seq, pending_);
      pending_.clear();
      continue;
    }
    // Complete. ESC ESC gives its second ESC back: it starts the next sequence.
    const std::string seen = std::exchange(pending_, {});
    run_escape(seq, seen);
    // pending_ must be empty by now, or the second ESC would be added to the old sequence instead
    // of starting a new one.
    if (seq.length < seen.size()) feed(std::string_view(seen).substr(seq.length));
  }
}

void PageLayout::run_escape(const EscapeSequence& seq, std::string_view bytes) {
  switch (seq.kind) {
    case EscapeKind::kCarriedOut:
      escape(bytes);
      break;
    case EscapeKind::kPrinterSpecific:
      break;
    case EscapeKind::kUnsupported:
      notice("skipped the printer command " + escape_name(bytes) + ", which the pages do not show");
      break;
    case EscapeKind::kUnknown:
      notice("skipped an unknown printer command " + escape_name(bytes));
      break;
  }
}

void PageLayout::byte(std::uint8_t b) {
  switch (b) {
    case kEsc:
      pending_.assign(1, static_cast<char>(kEsc));
      return;
    case kCr:
      carriage_return();
      return;
    case kLf:
    case kVt:  // with no vertical tab stops set, a line feed
      line_feed(line_spacing_);
      return;
    case kFf:
      form_feed();
      return;
    case kSo:
      one_line_double_ = true;
      return;
    case kDc4:
      one_line_double_ = false;
      return;
    case kHt: {
      // Column 3 goes to 8, and column 8 to 16. A stop at or past the right margin leaves the head
      // where it is.
      const int next = (column_ / kTabStep + 1) * kTabStep;
      if (next < right_margin_) column_ = next;
      return;
    }
    case kBs: {
      // The step follows the width now in force, not that of the character behind the head.
      const int w = (one_line_double_ || double_width_) ? 2 : 1;
      column_ = std::max(left_margin_, column_ - w);
      return;
    }
    case kSi:
    case kDc2:
      notice(std::string("skipped the printer command ") +
             (b == kSi ? "SI (15), condensed print," : "DC2 (18), end of condensed print,") +
             " which the pages do not show");
      return;
    case kCan:
      notice("skipped the printer command CAN (24), which the pages do not show");
      return;
    case kNul:
    case kBel:
    case kDc1:
    case kDc3:
    case kDel:
      return;
    default:
      if (b < 32) return;  // other control codes: the printer ignores them
      print(b);
  }
}

// Commands of this kind get a length only when they are whole, so seq[2] is there for those with a
// parameter.
void PageLayout::escape(std::string_view seq) {
  const auto cmd = static_cast<std::uint8_t>(seq[1]);
  switch (cmd) {
    case '@':
      reset_settings();
      return;
    case '0':
      line_spacing_ = 27;
      return;
    case '1':
      line_spacing_ = 21;  // 7/72 inch
      return;
    case '2':
      line_spacing_ = 36;
      return;
    case '3':
      line_spacing_ = param(seq, 2);
      return;
    case 'A':
      line_spacing_ = 3 * param(seq, 2);
      return;
    case 'J':
      feed_paper(param(seq, 2));
      return;
    case 'N': {
      const int n = param(seq, 2);
      // The lines are turned into a distance with the spacing of this moment: 6 lines at 27 give
      // 162, and a later change of spacing leaves that as it is.
      if (n > 0 && n < 128) bottom_margin_ = n * line_spacing_;
      return;
    }
    case 'O':
      bottom_margin_ = 0;
      return;
    case 'Q': {
      const int n = param(seq, 2);
      // A margin that fails the test is ignored. Together with the test in ESC l this keeps the
      // left margin below the right one.
      if (n > left_margin_ && n <= kCarriageColumns) right_margin_ = n;
      return;
    }
    case 'l': {
      const int n = param(seq, 2);
      if (n < right_margin_) {
        left_margin_ = n;
        column_ = std::max(column_, left_margin_);
      }
      return;
    }
    case 'E':
      emphasized_ = true;
      return;
    case 'F':
      emphasized_ = false;
      return;
    case '-':
    case 'W': {
      const int n = param(seq, 2);
      // Both the values 0 and 1 and the digits '0' and '1' count; any other parameter leaves the
      // style alone.
      if (n != 0 && n != 1 && n != '0' && n != '1') return;
      const bool on = n == 1 || n == '1';
      if (cmd == '-') {
        underlined_ = on;
      } else {
        double_width_ = on;
        if (!on) one_line_double_ = false;
      }
      return;
    }
    case kSo:
      one_line_double_ = true;
      return;
    case kDc4:
      one_line_double_ = false;
      return;
    default:
      return;
  }
}

void PageLayout::print(std::uint8_t ch) {
  int w = (one_line_double_ || double_width_) ? 2 : 1;
  // A character at the left margin is printed even if it is too wide for the line, since a new
  // line would give it no more room.
  if (column_ + w > right_margin_ && column_ > left_margin_) {
    // The line is full: the printer ends it by itself.
    carriage_return();
    line_feed(line_spacing_);
    // The line end has cleared one_line_double_, so the width must be worked out again.
    w = double_width_ ? 2 : 1;
  }
  const Style style{w == 2, emphasized_, underlined_};
  const int index = sheet_of(position_);
  const int top = static_cast<int>(position_ - static_cast<long>(index) * paper_.length);
  Page& page = sheet(index);
  if (!page.runs.empty()) {
    TextRun& last = page.runs.back();
    // The character joins the last run only if it follows on directly in the same line and style.
    // Overprinting after a CR therefore starts a new run.
    if (last.top == top && last.style == style && last.column + last.width() == column_) {
      last.text += static_cast<char>(ch);
      column_ += w;
      return;
    }
  }
  page.runs.push_back({top, column_, std::string(1, static_cast<char>(ch)), style});
  column_ += w;
}

void PageLayout::carriage_return() {
  column_ = left_margin_;
  one_line_double_ = false;
}

void PageLayout::line_feed(int distance) {
  carriage_return();
  feed_paper(distance);
}

void PageLayout::feed_paper(int distance) {
  long next = position_ + distance;
  if (bottom_margin_ > 0) {
    const long next_form = (form_of(position_) + 1) * paper_.length + paper_.top_of_form;
    // With a form of 2376 and a margin of 162, a line that would start 2214 below the top of form
    // goes to the next form. However long the feed, it stops at that top of form.
    if (next >= next_form - bottom_margin_) next = next_form;
  }
  position_ = next;
}

void PageLayout::form_feed() {
  carriage_return();
  position_ = (form_of(position_) + 1) * paper_.length + paper_.top_of_form;
}

long PageLayout::form_of(long position) const {
  return (position - paper_.top_of_form) / paper_.length;
}

int PageLayout::sheet_of(long position) const { return static_cast<int>(position / paper_.length); }

Page& PageLayout::sheet(int index) {
  // Sheets passed over without text are filled in as blank pages.
  if (sheets_.size() <= static_cast<std::size_t>(index)) sheets_.resize(index + 1);
  return sheets_[index];
}

void PageLayout::notice(std::string text) {
  // noticed_ is kept when the notices are taken, so a text is reported once in the life of the
  // layout.
  if (noticed_.insert(text).second) notices_.push_back(std::move(text));
}

std::vector<Page> PageLayout::end_job() {
  // Sheets above the head's own count even when blank; the head's own sheet counts only if print()
  // has created it. A lone form feed thus gives one blank page, and a lone line feed gives none.
  const std::size_t ejected = static_cast<std::size_t>(sheet_of(position_));
  std::vector<Page> pages = std::move(sheets_);
  if (pages.size() < ejected) pages.resize(ejected);
  sheets_.clear();
  position_ = paper_.top_of_form;
  column_ = left_margin_;
  one_line_double_ = false;
  return pages;
}

std::vector<Page> PageLayout::finish() {
  if (!pending_.empty()) {
    notice("skipped the printer command " + escape_name(pending_) +
           ", cut off at the end of the print job");
    pending_.clear();
  }
  if (skip_ > 0) {
    notice("a bit image was cut off at the end of the print job");
    skip_ = 0;
  }
  return end_job();
}

std::vector<std::string> PageLayout::take_notices() { return std::exchange(notices_, {}); }

}  // namespace crew::pages
