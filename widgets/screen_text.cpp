/*
 * Shapes text to a fixed place on the screen and writes it through the shell's console. wrap_text
 * and fit do the shaping without touching the screen; put_text adds the position, the colour and
 * the limit at column 79, and put_lines, key_row, draw_message and ask_yes_no write through it.
 * draw_row writes a whole row by itself. A cut that put_text, wrap_text or draw_message notices
 * goes to one watcher shared by the whole program.
 */
#include "widgets/screen_text.h"

#include <algorithm>
#include <utility>

#include "platform/utf8_text.h"

namespace crew {

namespace {

CutWatcher g_cut_watcher = nullptr;

void tell_cut(int row, int column, std::string_view text, int width) {
  if (g_cut_watcher != nullptr) g_cut_watcher(CutText{row, column, std::string(text), width});
}

}  // namespace

CutWatcher watch_cut_texts(CutWatcher watcher) { return std::exchange(g_cut_watcher, watcher); }

std::string screen_form(std::string_view utf8) { return screen_cp437(utf8); }

std::string counted(std::size_t n, std::string_view one) {
  return std::to_string(n) + " " + std::string(one) + (n == 1 ? "" : "s");
}

std::string fit(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::vector<std::string> wrap_text(std::string_view text, int width, int max_lines) {
  const std::string_view whole = text;
  std::vector<std::string> lines;
  // At least 4, so that the last line keeps one character before its "..."; a smaller width
  // therefore gives lines wider than asked.
  const auto w = static_cast<std::size_t>(std::max(width, 4));
  while (!text.empty() && static_cast<int>(lines.size()) < max_lines) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) break;
    std::size_t take = text.size();
    if (take > w) {
      // One character past the line is searched too, so a word that ends exactly at the edge stays
      // whole: "one two three" at width 7 finds the blank at 7 and takes "one two".
      const std::size_t blank = text.substr(0, w + 1).find_last_of(' ');
      take = blank == std::string_view::npos || blank == 0 ? w : blank;
    }
    lines.emplace_back(text.substr(0, take));
    while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
    text.remove_prefix(take);
  }
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && !lines.empty()) {
    tell_cut(0, 0, whole, width * max_lines);
    std::string& last = lines.back();
    // At width 8 with one line, "one two" plus three dots is 10, so it shrinks to 5 characters and
    // ends as "one t...".
    if (last.size() + 3 > w) last.resize(w - 3);
    last += "...";
  }
  return lines;
}

void put_text(Shell& sh, int row, int column, std::string_view text, int width, bool highlight) {
  if (column < 1 || column > kLastColumn) return;
  width = std::min(width, kLastColumn + 1 - column);
  if (width <= 0) return;
  if (text.size() > static_cast<std::size_t>(width) &&
      text.find_last_not_of(' ') >= static_cast<std::size_t>(width)) {
    tell_cut(row, column, text, width);
  }
  sh.console().locate(row, column);
  sh.set_foreground(highlight ? sh.hicolor : sh.fgcolor);
  sh.console().write(fit(text, width));
  sh.set_foreground(sh.fgcolor);
}

int put_lines(Shell& sh, int row, int column, std::string_view text, int width, int rows,
              bool highlight) {
  // Narrowed before wrapping, so that lines break at the columns really there: at column 60 a
  // width of 40 becomes 20.
  width = std::min(width, kLastColumn + 1 - column);
  const std::vector<std::string> lines = wrap_text(text, width, rows);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    put_text(sh, row + static_cast<int>(i), column, lines[i], width, highlight);
  }
  return static_cast<int>(lines.size());
}

void key_row(Shell& sh, std::span<const KeyName> keys) {
  sh.eb(kKeyRow);
  int column = 1;
  for (const KeyName& k : keys) {
    const int room = kLastColumn + 1 - column;
    if (room <= 0) break;
    put_text(sh, kKeyRow, column, k.key, std::min(room, static_cast<int>(k.key.size())), true);
    // Counts the whole key even when it was cut, so that the next round finds no room and stops.
    column += static_cast<int>(k.key.size());
    if (!k.does.empty()) {
      const std::string does = " " + std::string(k.does);
      put_text(sh, kKeyRow, column, does,
               std::min(kLastColumn + 1 - column, static_cast<int>(does.size())));
      column += static_cast<int>(does.size());
    }
    column += 2;
  }
}

std::vector<std::string> message_lines(std::string_view text) {
  return wrap_text(text, kLastColumn, 1000);
}

int draw_message(Shell& sh, int row, std::string_view text) {
  std::vector<std::string> lines = message_lines(text);
  if (lines.size() > static_cast<std::size_t>(kMessageRows)) {
    // Worded too long: the screen shows what it has room for, the last row
    // ending in "...".
    tell_cut(row, 1, text, kMessageRows * kLastColumn);
    lines = wrap_text(text, kLastColumn, kMessageRows);
  }
  const int first = row - static_cast<int>(lines.size()) + 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int r = first + static_cast<int>(i);
    sh.eb(r);
    put_text(sh, r, 1, lines[i], kLastColumn, true);
  }
  // With no lines `first` would be row + 1, a row that was not written.
  return lines.empty() ? row : first;
}

void show_message(Shell& sh, int row, std::string_view text, bool alert) {
  // draw_message touches no row for an empty text, so this is what takes an old message off the
  // row.
  sh.eb(row);
  draw_message(sh, row, text);
  if (alert) sh.errtune();
}

bool ask_yes_no(Shell& sh, int row, std::string_view question) {
  sh.eb(row);
  const int length = static_cast<int>(question.size()) + 8;  // " (Y/N) ?"
  const int column = std::max(1, 40 - length / 2);
  // 71 columns of question and 8 of prompt make 79, which keeps the prompt out of column 80.
  put_text(sh, row, column, question, std::min(static_cast<int>(question.size()), 71));
  sh.yn();
  const bool yes = sh.inkey() == "y";
  // Not reached when "m" makes inkey throw; the question then stays on the row.
  sh.eb(row);
  return yes;
}

bool may_leave(Shell& sh, bool changed, int row) {
  return !changed || ask_yes_no(sh, row, "Leave without saving");
}

RowColours cursor_colours(int fgcolor, int bgcolor) {
  RowColours c;
  c.bg = fgcolor & 7;
  // The mask drops the brightness, so 8 on 0 would give 0 on 0; the background then becomes 7, or
  // 0 when the screen's own is 7.
  if (c.bg == (bgcolor & 7)) c.bg = (bgcolor & 7) == 7 ? 0 : 7;
  c.fg = bgcolor & 7;
  if (c.fg == c.bg) c.fg = c.bg ^ 7;
  return c;
}

void draw_row(Shell& sh, int row, std::string_view text, bool cursor) {
  Console& con = sh.console();
  con.locate(row, 1);
  if (cursor) {
    const RowColours c = cursor_colours(sh.fgcolor, sh.bgcolor);
    con.set_colors(c.fg, c.bg);
  } else {
    sh.apply_colors();
  }
  con.write(fit(text, kLastColumn));
  sh.apply_colors();
}

}  // namespace crew
