#include "platform/terminal/ncurses_renderer.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <limits>

#include "platform/cp437.h"
#include "platform/terminal/terminal_signals.h"

namespace crew {
namespace {

// The ACS_ names read a table that curses fills when it starts the terminal, so this must run
// after that; a constant table would not do.
chtype line_drawing(BoxLine line) {
  switch (line) {
    case BoxLine::kHorizontal:
      return ACS_HLINE;
    case BoxLine::kVertical:
      return ACS_VLINE;
    case BoxLine::kUpperLeft:
      return ACS_ULCORNER;
    case BoxLine::kUpperRight:
      return ACS_URCORNER;
    case BoxLine::kLowerLeft:
      return ACS_LLCORNER;
    case BoxLine::kLowerRight:
      return ACS_LRCORNER;
    // The two names look at the tee from opposite sides: a branch to the right means a stem on the
    // left, hence ACS_LTEE.
    case BoxLine::kTeeRight:
      return ACS_LTEE;
    case BoxLine::kTeeLeft:
      return ACS_RTEE;
    case BoxLine::kTeeDown:
      return ACS_TTEE;
    case BoxLine::kTeeUp:
      return ACS_BTEE;
    case BoxLine::kCross:
      return ACS_PLUS;
    case BoxLine::kNone:
      break;
  }
  return ' ';
}

// Encodes one code point in one to four bytes: U+2550 is below 0x10000 and gives E2 95 90.
std::string utf8(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    s.push_back(static_cast<char>(0xC0 | u >> 6));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | u >> 12));
    s.push_back(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | u >> 18));
    s.push_back(static_cast<char>(0x80 | (u >> 12 & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
  return s;
}

// What each code-page-437 byte is drawn as: Unicode in a UTF-8 locale, else
// ASCII or the terminal's line-drawing set.
std::array<Glyph, 256> glyphs_for(bool utf8_locale) {
  std::array<Glyph, 256> glyphs;
  for (int b = 0; b < 256; ++b) {
    auto ch = static_cast<std::uint8_t>(b);
    char ascii = cp437_ascii(ch);
    Glyph& g = glyphs[static_cast<std::size_t>(b)];
    if (utf8_locale) {
      char32_t u = cp437_to_unicode(ch);
      // A glyph that the locale does not know as one column wide would shift
      // the rest of the row: such a code shows as its ASCII look.
      g.text = wcwidth(static_cast<wchar_t>(u)) == 1 ? utf8(u) : std::string(1, ascii);
      continue;
    }
    BoxLine line = cp437_box_line(ch);
    chtype c = line != BoxLine::kNone ? line_drawing(line)
                                      : static_cast<chtype>(static_cast<unsigned char>(ascii));
    // A chtype holds the character and its attributes in one number. The line-drawing flag is
    // taken from it and not from the box line, since curses may fall back to a plain ASCII
    // character.
    g.text = std::string(1, static_cast<char>(c & A_CHARTEXT));
    g.line_drawing = (c & A_ALTCHARSET) != 0;
  }
  return glyphs;
}

std::int64_t coarse_now_ns() {
  // Frames are tens of milliseconds apart: the coarse clock is exact enough,
  // and cheap enough to read at every change of the screen.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// 1000 / 30 is cut to 33 ms, so this is 33,000,000 ns.
constexpr std::int64_t kFrameIntervalNs =
    std::chrono::duration_cast<std::chrono::nanoseconds>(NcursesRenderer::kFrameInterval).count();

}  // namespace

NcursesRenderer::NcursesRenderer(Setup setup)
    : setup_(std::move(setup)),
      encoder_(setup_.capabilities, glyphs_for(setup_.utf8)),
      last_frame_ns_(std::numeric_limits<std::int64_t>::min() / 2) {
  const std::array<Glyph, 256> glyphs = glyphs_for(setup_.utf8);
  for (int b = 0; b < 256; ++b) {
    int same = 0;
    while (glyphs[static_cast<std::size_t>(same)].text !=
               glyphs[static_cast<std::size_t>(b)].text ||
           glyphs[static_cast<std::size_t>(same)].line_drawing !=
               glyphs[static_cast<std::size_t>(b)].line_drawing) {
      ++same;
    }
    glyph_of_[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(same);
    blank_[static_cast<std::size_t>(b)] = glyphs[static_cast<std::size_t>(b)].text == " " &&
                                          !glyphs[static_cast<std::size_t>(b)].line_drawing;
  }
  make_pens();
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    // Rows and columns as many as the screen needs, never fewer than now.
    out_ = "\x1b[8;" + std::to_string(std::max(LINES, kScreenRows)) + ";" +
           std::to_string(std::max(COLS, kScreenColumns)) + "t";
    send();
  }
}

// The pen part of the cell keys of every attribute byte, for the colour mode
// (and in monochrome the screen's normal colours).
void NcursesRenderer::make_pens() {
  const TerminalCapabilities& caps = setup_.capabilities;
  const bool colour = setup_.color_mode != ColorMode::kMonochrome;
  // Attributes that the terminal cannot show, or not together with colours.
  const int ncv = colour ? caps.ncv : 0;
  // ncv is a mask of attributes that do not go with colours: a value of 40 (32 + 8) drops bold and
  // blink but keeps reverse. Monochrome uses 0, which drops none.
  const bool bold = !caps.bold.empty() && (ncv & 32) == 0;
  const bool blink = !caps.blink.empty() && (ncv & 8) == 0;
  const bool reverse = !caps.rev.empty() && (ncv & 4) == 0;
  for (int a = 0; a < 256; ++a) {
    Cell cell{'A', static_cast<std::uint8_t>(a)};
    CellLook look = cell_look(cell, setup_.color_mode, mono_base_, setup_.can_blink);
    Pen pen;
    if (colour) {
      PairColors pc = pair_colors(look.pair, setup_.color_mode);
      pen.fg = static_cast<std::uint8_t>(pc.fg);
      pen.bg = static_cast<std::uint8_t>(pc.bg);
    }
    pen.bold = look.bold && bold;
    pen.blink = look.blink && blink;
    pen.reverse = look.reverse && reverse;
    // Made with glyph 0, so the low byte is free and draw() can OR the glyph number in.
    text_pen_[static_cast<std::size_t>(a)] = cell_key(0, pen, false);
    blank_pen_[static_cast<std::size_t>(a)] = cell_key(0, pen, true);
  }
}

bool NcursesRenderer::too_small() const {
  return LINES < ScreenView::kLeastRows || COLS < ScreenView::kLeastColumns;
}

void NcursesRenderer::changed(const Screen& screen) {
  if (stopped_ || (shown_valid_ && screen.version() == drawn_version_)) return;
  const std::int64_t now = coarse_now_ns();
  if (after_key_wait_) {
    after_key_wait_ = false;
    last_frame_ns_ = now;
    return;
  }
  if (now - last_frame_ns_ < kFrameIntervalNs) return;
  draw(screen, false);
  last_frame_ns_ = now;
}

void NcursesRenderer::show(const Screen& screen, bool show_cursor) {
  if (stopped_) return;
  cursor_visible_ = show_cursor;
  draw(screen, true);
  last_frame_ns_ = coarse_now_ns();
  after_key_wait_ = true;
}

bool NcursesRenderer::frame_due() {
  return !stopped_ && !after_key_wait_ && coarse_now_ns() - last_frame_ns_ >= kFrameIntervalNs;
}

void NcursesRenderer::redraw() {
  if (stopped_) return;
  encoder_.forget();
  notice_showing_ = false;
  // Passes shown_ as its own source. Its rows then compare equal and frame_ is used as it stands,
  // while the forgotten picture makes the encoder send it anew.
  draw(shown_, true);
}

void NcursesRenderer::stop() {
  if (stopped_) return;
  // From here changed(), show() and redraw() return at once; send() does not look at the flag, so
  // the closing bytes below still go out.
  stopped_ = true;
  out_.clear();
  encoder_.plain_look(out_);
  send();
}

void NcursesRenderer::draw(const Screen& screen, bool key_wait) {
  drawn_version_ = screen.version();
  if (take_terminal_resumed()) {
    encoder_.forget();
    notice_showing_ = false;
  }
  const ScreenView view = screen_view(LINES, COLS, screen);
  if (!view.fits) {
    shown_ = screen;
    shown_valid_ = false;
    show_notice();
    return;
  }
  if (notice_showing_) {
    notice_showing_ = false;
    encoder_.forget();
  }
  // A new size clears the terminal; a new view also maps other screen rows
  // to the frame's rows.
  encoder_.place(view.rows, view.row_offset, view.column_offset, LINES, COLS);
  if (!(view == view_)) {
    view_ = view;
    shown_valid_ = false;
  }
  if (setup_.color_mode == ColorMode::kMonochrome) {
    MonoBase base = mono_base(screen);
    if (!(base == mono_base_)) {
      mono_base_ = base;
      make_pens();
      shown_valid_ = false;
    }
  }
  for (int t = 1; t <= view.rows; ++t) {
    const int r = view.screen_row(t);
    const Cell* row = &screen.cell(r, 1);
    if (shown_valid_ && std::memcmp(row, &shown_.cell(r, 1), sizeof(Cell) * kScreenColumns) == 0) {
      continue;
    }
    std::uint32_t* keys = &frame_.cells[static_cast<std::size_t>((t - 1) * kScreenColumns)];
    for (int c = 0; c < kScreenColumns; ++c) {
      const Cell& cell = row[c];
      keys[c] =
          glyph_of_[cell.ch] | (blank_[cell.ch] ? blank_pen_[cell.attr] : text_pen_[cell.attr]);
    }
  }
  if (view.marked) {
    // The mark of the row out of view, black on light grey whatever the
    // screen's colours, in the last column of the row after the gap.
    frame_.cells[static_cast<std::size_t>(view.left_out * kScreenColumns - 1)] =
        glyph_of_[ScreenView::kMark] | text_pen_[0x70];
  }
  shown_ = screen;
  shown_valid_ = true;
  frame_.cursor_row = view.view_row(screen.row());
  frame_.cursor_column = screen.column();
  frame_.cursor_visible = cursor_visible_;
  frame_.place_cursor = key_wait;
  out_.clear();
  encoder_.encode(frame_, out_);
  send();
}

void NcursesRenderer::send() {
  std::size_t done = 0;
  while (done < out_.size()) {
    ssize_t n = ::write(setup_.out_fd, out_.data() + done, out_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // The descriptor may be non-blocking. Waits without a limit until it takes bytes again, so
    // that a frame is not cut off in the middle of a sequence.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{setup_.out_fd, POLLOUT, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    if (n <= 0) return;  // the terminal has gone; the key wait will notice
    done += static_cast<std::size_t>(n);
  }
}

void NcursesRenderer::show_notice() {
  if (notice_showing_) return;
  notice_showing_ = true;
  const TerminalCapabilities& caps = setup_.capabilities;
  out_.clear();
  encoder_.plain_look(out_);
  out_ += caps.clear;
  out_ += kTooSmall;
  out_ += ", and this one has " + std::to_string(COLS) + " by " + std::to_string(LINES) +
          ". Make it larger, or press q to leave.";
  out_ += caps.civis;
  send();
  encoder_.forget();
}

}  // namespace crew
