#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"

namespace crew {

// Text on the screens of SCHEDULE: every piece is written at its place, cut
// to its columns and never into column 80, where a character would move the
// cursor on (and on rows 24 and 25 scroll the screen).

// The last column a screen of SCHEDULE writes in.
inline constexpr int kLastColumn = 79;
// The row that names the screen's keys.
inline constexpr int kKeyRow = 25;

// A key named on the bottom row and what it does.
struct KeyName {
  std::string_view key;
  std::string_view does;
};

// UTF-8 text (the findings of the check, host paths) in the screen's
// character set, code page 437; a character that the code page lacks, or a
// byte that is not UTF-8, shows as "?".
std::string screen_form(std::string_view utf8);

// A count with its noun, one or more: "1 job", "20 jobs", "0 jobs".
std::string counted(std::size_t n, std::string_view one);

// `text` cut or padded with blanks to exactly `width` characters (none for a
// width of 0 or less).
std::string fit(std::string_view text, int width);

// `text` broken into lines of at most `width` characters, at blanks where
// there are any; a word longer than a line is cut. At most `max_lines` lines,
// the last one ending in "..." when the text goes on.
std::vector<std::string> wrap_text(std::string_view text, int width, int max_lines);

// A text that the screens cut where it stands because it is longer than its
// place: put_text's text beyond its columns (blanks aside), or a message of
// more than kMessageRows rows. The screens mean to cut none (a column of a
// table is made to its width with fit() first); a test watches for one.
struct CutText {
  int row = 0;
  int column = 0;
  std::string text;
  int width = 0;  // the columns it had
};
// Sets what is told of every cut text (nothing by default) and returns what
// was set before.
using CutWatcher = void (*)(const CutText&);
CutWatcher watch_cut_texts(CutWatcher watcher);

// Writes `text` at (row, column) cut or padded to `width` columns (and to
// column 79), in the foreground colour or, with `highlight`, the highlight
// colour. The colour is the foreground colour afterwards.
void put_text(Shell& sh, int row, int column, std::string_view text, int width,
              bool highlight = false);

// Writes `text` from (row, column) broken at blanks into lines of `width`
// (wrap_text), on at most `rows` rows, each padded to the width. Returns the
// rows written.
int put_lines(Shell& sh, int row, int column, std::string_view text, int width, int rows,
              bool highlight = false);

// The bottom row: each key's name in the highlight colour and what it does in
// the foreground colour, two blanks between, cut at column 79.
void key_row(Shell& sh, std::span<const KeyName> keys);

// The most rows a message takes: a longer one is worded too long for the
// screens, which the message test catches.
inline constexpr int kMessageRows = 2;

// The lines of a message, as the screens show it: broken at blanks into
// lines of at most 79 characters, never cut (a word longer than a line goes
// on on the next).
std::vector<std::string> message_lines(std::string_view text);

// Draws a message that ends on `row`, in the highlight colour: its last line
// there, the lines before it on the rows above (at most kMessageRows in
// all), each row blanked first. Returns the first row it wrote.
int draw_message(Shell& sh, int row, std::string_view text);

// A message ending on `row` (draw_message), the row blanked when the text is
// empty; with `alert` the error tune sounds after it.
void show_message(Shell& sh, int row, std::string_view text, bool alert = false);

// Asks `question` on `row`, centred with its " (Y/N) ?", and waits for a key
// as "inkey" does, "m" going to the menu. True for "y" (or "Y") alone.
bool ask_yes_no(Shell& sh, int row, std::string_view question);

// Whether a screen may be left: at once when nothing is `changed`, else when
// "Leave without saving (Y/N) ?" on `row` is answered "y" ("m" there goes to
// the menu, as at every key wait).
bool may_leave(Shell& sh, bool changed, int row);

// The colours of the row under a cursor: the screen's foreground and
// background turned round, and always two colours that can be told apart.
struct RowColours {
  int fg = 0;
  int bg = 7;
};
RowColours cursor_colours(int fgcolor, int bgcolor);

// Writes `text` on `row`, columns 1 to 79, in the screen's colours, or in the
// cursor's colours when `cursor`; the screen's colours are set afterwards.
void draw_row(Shell& sh, int row, std::string_view text, bool cursor);

}  // namespace crew
