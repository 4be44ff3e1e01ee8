#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"
#include "widgets/key_table.h"
#include "widgets/list_screen.h"

namespace crew {

// One line of a viewer.
struct ViewerLine {
  std::string text;  // code page 437; the screen shows 79 columns of it, the printer all
  // What "go to" finds the line by besides its number: a number typed after
  // "#" (the seniority of the employee the line names) and a name (letter
  // case and blanks around it aside, the whole name or its beginning). 0 and
  // empty: the line is not found by them.
  int number = 0;
  std::string name;
  // The line heads a section: the row under the heading shows it while the
  // first line in view belongs to its section.
  bool section = false;
};

// A command of the line under the cursor (Enter: the explanation of the
// employee the line names), named on the bottom row as the viewer's own
// keys are. `act` gets the line's index among all the lines, and returns
// false when it cannot act on that line (the row under the list says
// "Nothing here for ..." and the error tune sounds). With `leaves` the viewer
// is left after the command has acted.
struct LineCommand {
  std::vector<Key> keys;
  std::string does;
  std::function<bool(std::size_t line)> act;
  bool leaves = false;
};

// What a viewer shows.
struct ViewerContent {
  std::string title;  // in the box on rows 1 to 3, and the first line of a printout
  // Rows under the box that never scroll (a column heading); printed too.
  std::vector<std::string> heading;
  std::vector<ViewerLine> lines;
  std::vector<LineCommand> commands;
  // The line under the cursor in full on this many rows below the list: its
  // text broken at blanks, or what `detail` makes of the line's index.
  int detail_rows = 0;
  std::function<std::string(std::size_t line)> detail = nullptr;
  // Or the rows as they stand (a table of its own), each cut to the screen's
  // width; the rows past `detail_rows` are not shown.
  std::function<std::vector<std::string>(std::size_t line)> detail_block = nullptr;
  // The screen the viewer is opened from has changes not saved: "m" asks
  // first.
  bool unsaved = false;
};

// A long list on the screen, read as in the viewers users know (less, the
// pager of a file manager, htop): the box with the title, the heading rows
// and the name of the section in view frozen, the lines scrolling under them
// with a cursor on one, the status row ("lines 40-63 of 480"), the message
// row and the key row. It is a list screen: Esc goes back, "m" to the menu.
// Its keys (F1 lists them all):
// - the arrows up and down, PgUp, PgDn, Home, End move the cursor; the
//   arrows left and right move the view sideways over lines longer than the
//   screen;
// - "/" and "?" search forward and backward for a text typed (letter case
//   aside; Enter alone searches for the last one again), "n" and "N" (F7 and
//   Shift-F7) go to the next match and the one before; every match in view is
//   shown in reverse, and a search that went on round the end says
//   "Search wrapped to the top" (or "to the bottom");
// - "&" shows only the lines that hold a text typed (the last search's at
//   first), and again every line;
// - "g", "G" and F5 go to a line by its number ("40"), by the number it is
//   found by ("#57") or by its name ("smith"), from the cursor on and round
//   the end; Enter alone goes to the first line ("g", F5) or the last ("G");
// - Space tags the line under the cursor (or untags it) and moves on; tagged
//   lines show in the highlight colour;
// - "p" prints the lines shown, or the tagged lines (print_lines);
// - F1 shows the keys, in a viewer of their own.
// The content's line commands come before these on the bottom row; a key
// that one of them shares with the viewer's own keys, Esc or "m" is a fault
// of the program (std::logic_error), so that no key does two things.
// The viewer reads its lines and writes nothing but printouts.
class Viewer : public ListScreen {
 public:
  static constexpr int kTop = 4;         // the first row under the box
  static constexpr int kStatusRow = 23;  // under the list (and its details)

  // A key of the viewer as F1 lists it: every key's name, and what it does.
  struct KeyHelp {
    std::vector<std::string> keys;
    std::string does;
  };

  Viewer(Shell& sh, ViewerContent content, Leaving leaving = Leaving::kKeepsChanges);

  // Shows the lines until Esc or a command that leaves ("m" goes to the menu).
  void show() { run(); }

  // The viewer's keys and the content's line commands, as F1 lists them, in
  // the order of the bottom row.
  std::vector<KeyHelp> keys_help() const;

  // Shows `lines` in place of the lines shown so far, with the heading
  // `heading` (as many rows as the content's), for a content whose lines the
  // screen it serves makes anew (a filter of its own, a change it made). The
  // tags go; the last search stays; a filter ("&") stays when a line holds
  // its text, else every line is shown. The cursor goes to line `cursor` (its
  // index among the new lines), or the first shown after it, or the last. A heading of another
  // number of rows is a fault of the program (std::logic_error).
  void replace_lines(std::vector<ViewerLine> lines, std::vector<std::string> heading,
                     std::size_t cursor);

  // Puts the cursor on line `line` (its index among all the lines), showing
  // every line again when a filter hides it.
  void go_to_line(std::size_t line);

  // Where the viewer stands. Lines are counted by their index among all the
  // lines; kNone where there is none.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t cursor_line() const;
  std::size_t first_line() const;  // the one on the list's first row
  std::size_t shown_count() const { return shown_.size(); }
  bool tagged(std::size_t line) const { return line < tags_.size() && tags_[line]; }
  const std::string& search_text() const { return pattern_; }
  bool filtered() const { return !filter_.empty(); }

 private:
  struct OwnCommand;

  void draw_content() override;
  bool unsaved() const override { return content_.unsaved; }
  void index_lines();
  void draw_line(int row, std::size_t line, bool cursor) const;
  void draw_status() const;
  std::string status_text() const;

  Viewer(Shell& sh, ViewerContent content, Leaving leaving, bool help);

  // The keys of the viewer with their help, line commands included.
  std::vector<OwnCommand> own_commands();
  // A key that two of `commands` (or one of them and Esc or "m") take is a
  // fault of the program: std::logic_error.
  void check_keys(const std::vector<KeyCommand>& commands) const;

  // Asks for a text on the message row; nullopt for Esc.
  std::optional<std::string> ask_text(const std::string& label, const std::string& start,
                                      const KeyTable& keys);
  bool search(bool forward);
  bool search_again(bool same_way_as_last);
  bool find(bool forward, bool with_origin);
  bool filter();
  bool go_to(bool to_last);
  bool go_to_target_text(const std::string& typed, bool to_last);
  bool tag();
  bool print();
  bool show_keys();
  bool move_sideways(int columns);
  bool act_on_line(const LineCommand& c);

  void show_lines(std::vector<std::size_t> shown, std::size_t keep_line);
  bool matches(std::size_t line, const std::string& folded_pattern) const;

  ViewerContent content_;
  std::vector<std::string> folded_;        // each line's text folded
  std::vector<std::string> folded_names_;  // each line's name folded, without blanks around it
  std::vector<std::size_t> section_of_;    // each line's section line, kNone before the first
  bool has_sections_ = false;
  std::vector<bool> tags_;
  std::size_t tag_count_ = 0;
  std::vector<std::size_t> shown_;  // the lines shown, in order
  std::string pattern_;             // the last search's text, folded
  std::string typed_pattern_;       // as typed
  bool last_forward_ = true;
  std::string filter_;  // folded; empty: every line shown
  std::string typed_filter_;
  std::size_t column_ = 0;  // the first column in view, 0-based
  std::size_t widest_ = 0;
  int list_top_ = kTop;
  int detail_top_ = kStatusRow;
  bool help_ = false;  // the viewer of the keys, which has no F1
  std::vector<KeyHelp> help_lines_;
};

}  // namespace crew
