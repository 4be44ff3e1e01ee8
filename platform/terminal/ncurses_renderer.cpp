#include "platform/terminal/ncurses_renderer.h"

#include <curses.h>

#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/screen_diff.h"

namespace crew {
namespace {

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

attr_t look_attrs(const CellLook& look) {
  attr_t a = A_NORMAL;
  if (look.bold) a |= A_BOLD;
  if (look.blink) a |= A_BLINK;
  if (look.reverse) a |= A_REVERSE;
  return a;
}

}  // namespace

NcursesRenderer::NcursesRenderer(const Setup& setup) : setup_(setup) {
  for (int b = 0; b < 256; ++b) {
    auto ch = static_cast<std::uint8_t>(b);
    char ascii = cp437_ascii(ch);
    auto u = static_cast<wchar_t>(cp437_to_unicode(ch));
    // A glyph that the locale does not know as one column wide would shift
    // the rest of the row: such a code shows as its ASCII look.
    wide_[b] = wcwidth(u) == 1 ? u : static_cast<wchar_t>(ascii);
    BoxLine line = cp437_box_line(ch);
    narrow_[b] = line != BoxLine::kNone ? line_drawing(line)
                                        : static_cast<chtype>(static_cast<unsigned char>(ascii));
  }
}

bool NcursesRenderer::too_small() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void NcursesRenderer::changed(const Screen& screen) {
  if (stopped_ || (shown_valid_ && screen.version() == drawn_version_)) return;
  Clock::time_point now = Clock::now();
  if (now - last_frame_ < kFrameInterval) return;
  draw(screen);
  last_frame_ = now;
}

void NcursesRenderer::show(const Screen& screen, bool show_cursor) {
  if (stopped_) return;
  cursor_visible_ = show_cursor;
  draw(screen);
  last_frame_ = Clock::now();
}

void NcursesRenderer::resized() {
  if (stopped_) return;
  shown_valid_ = false;
  clearok(curscr, TRUE);
  draw(shown_);
}

void NcursesRenderer::draw(const Screen& screen) {
  drawn_version_ = screen.version();
  if (too_small()) {
    shown_ = screen;
    shown_valid_ = false;
    show_notice();
    return;
  }
  if (notice_showing_) {
    notice_showing_ = false;
    werase(stdscr);
    shown_valid_ = false;
  }
  if (setup_.color_mode == ColorMode::kMonochrome) {
    MonoBase base = mono_base(screen);
    if (!(base == mono_base_)) {
      mono_base_ = base;
      shown_valid_ = false;
    }
  }
  std::vector<CellSpan> spans = shown_valid_ ? changed_spans(shown_, screen) : whole_screen();
  for (const CellSpan& span : spans) {
    for (int c = span.first; c <= span.last; ++c) draw_cell(span.row, c, screen.cell(span.row, c));
  }
  shown_ = screen;
  shown_valid_ = true;
  place_cursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesRenderer::draw_cell(int row, int column, const Cell& cell) {
  CellLook look = cell_look(cell, setup_.color_mode, mono_base_, setup_.can_blink);
  attr_t attrs = look_attrs(look);
  if (setup_.utf8) {
    wchar_t text[2] = {wide_[cell.ch], L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, look.pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &cc);
  } else {
    mvwaddch(stdscr, row - 1, column - 1,
             narrow_[cell.ch] | attrs | static_cast<chtype>(COLOR_PAIR(look.pair)));
  }
}

void NcursesRenderer::show_notice() {
  if (!notice_showing_) {
    notice_showing_ = true;
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, kTooSmall.data(), static_cast<int>(kTooSmall.size()));
    curs_set(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesRenderer::place_cursor() {
  wmove(stdscr, shown_.row() - 1, shown_.column() - 1);
  curs_set(cursor_visible_ ? 1 : 0);
}

}  // namespace crew
