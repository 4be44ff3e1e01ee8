#pragma once

#include <functional>
#include <string>

#include "shell/shell.h"
#include "widgets/screen_key.h"

namespace crew {

// A list that scrolls in a band of screen rows, with a cursor on one entry.
// Entries count from 0. The cursor is always an entry of the list (0 when the
// list is empty) and always on the screen.
class ScrollList {
 public:
  // The list shows on rows `top` to `top + height - 1`.
  ScrollList(int top, int height) : top_(top), height_(height) {}

  // The number of entries; the cursor stays on the entry it was on, or on the
  // last one when the list got shorter.
  void resize(int count);
  int count() const { return count_; }
  int cursor() const { return cursor_; }
  // The entry on the band's first row.
  int first() const { return first_; }
  int top() const { return top_; }
  int height() const { return height_; }

  // Puts the cursor on entry i (kept within the list) and scrolls to show it.
  void set_cursor(int i);

  // Moves the cursor for the arrows up and down (one entry), PgUp and PgDn
  // (a band's height) and Home and End (the first and the last entry). True
  // when the key was one of these, whether or not the cursor moved.
  bool navigate(const ScreenKey& key);

  // Draws the band: entry i's row is `text(i)`, cut to column 79, the cursor's
  // row in the cursor's colours; rows below the last entry are blanked. An
  // entry for which `marked(i)` is true shows "!" in column 1 in the
  // highlight colour (the cursor's colours on the cursor's row).
  void draw(Shell& sh, const std::function<std::string(int)>& text,
            const std::function<bool(int)>& marked = {}) const;

 private:
  void keep_in_view();

  int top_;
  int height_;
  int count_ = 0;
  int cursor_ = 0;
  int first_ = 0;
};

}  // namespace crew
