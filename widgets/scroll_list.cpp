/*
 * Keeps a cursor and the first visible entry of a list in step, and draws the entries in a band of
 * rows. Resizing and every navigation key end in set_cursor, which clamps the cursor and has
 * keep_in_view scroll the band; drawing only reads this state.
 */
#include "widgets/scroll_list.h"

#include <algorithm>

#include "widgets/screen_text.h"

namespace crew {

void ScrollList::resize(int count) {
  count_ = std::max(count, 0);
  set_cursor(cursor_);
}

void ScrollList::set_cursor(int i) {
  // The inner max keeps the upper bound at 0 for an empty list, as clamp needs its bounds in
  // order.
  cursor_ = std::clamp(i, 0, std::max(count_ - 1, 0));
  keep_in_view();
}

void ScrollList::keep_in_view() {
  if (cursor_ < first_) first_ = cursor_;
  if (cursor_ >= first_ + height_) first_ = cursor_ - height_ + 1;
  first_ = std::clamp(first_, 0, std::max(count_ - height_, 0));
}

bool ScrollList::navigate(const ScreenKey& key) {
  if (key.is(KeyEvent::kUp)) {
    set_cursor(cursor_ - 1);
  } else if (key.is(KeyEvent::kDown)) {
    set_cursor(cursor_ + 1);
  } else if (key.is(KeyEvent::kPageUp)) {
    first_ = std::max(first_ - height_, 0);
    set_cursor(cursor_ - height_);
  } else if (key.is(KeyEvent::kPageDown)) {
    // Scrolled first so that the cursor keeps its place in the band: with height 4 and ten
    // entries, cursor 1 goes to 5 and first to 4, where keep_in_view alone would give 2.
    first_ = std::min(first_ + height_, std::max(count_ - height_, 0));
    set_cursor(cursor_ + height_);
  } else if (key.is(KeyEvent::kHome)) {
    set_cursor(0);
  } else if (key.is(KeyEvent::kEnd)) {
    set_cursor(count_ - 1);
  } else {
    return false;
  }
  return true;
}

void ScrollList::draw(Shell& sh, const std::function<std::string(int)>& text,
                      const std::function<bool(int)>& marked) const {
  for (int r = 0; r < height_; ++r) {
    const int i = first_ + r;
    const int row = top_ + r;
    if (i >= count_) {
      sh.eb(row);
      continue;
    }
    const bool cursor = i == cursor_;
    draw_row(sh, row, text(i), cursor);
    // An empty std::function throws when called, hence the first test. The mark overwrites the
    // text's first character.
    if (marked && marked(i)) {
      Console& con = sh.console();
      con.locate(row, 1);
      if (cursor) {
        const RowColours c = cursor_colours(sh.fgcolor, sh.bgcolor);
        con.set_colors(c.fg, c.bg);
      } else {
        sh.set_foreground(sh.hicolor);
      }
      con.put('!');
      sh.apply_colors();
    }
  }
}

}  // namespace crew
