/*
 * Runs a scrolling list of text lines under a frozen heading, with search, filter, jumps, tags and
 * printing. The constructor fixes the rows of the screen, derives folded copies and section links
 * from the content, and builds the key commands whose handlers call back into the viewer. Two
 * numberings run side by side: a line's index among all lines, used by tags and sections, and a
 * position in shown_, used by the list's cursor. Filtering replaces shown_ and leaves the lines
 * alone. Whoever changes the lines must rebuild the derived copies first and shown_ after them, as
 * replace_lines does.
 */
#include "widgets/viewer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "widgets/line_search.h"
#include "widgets/printed_lines.h"
#include "widgets/screen_text.h"
#include "widgets/text_field.h"

namespace crew {

namespace {

constexpr int kWidth = kLastColumn;  // the columns a line shows

// Strips blanks only, not tabs. A name made of blanks alone comes out empty, which
// go_to_target_text takes as a line without a name.
std::string trimmed_folded(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return folded_text(text);
}

bool has_sections(const ViewerContent& c) {
  return std::any_of(c.lines.begin(), c.lines.end(), [](const ViewerLine& l) { return l.section; });
}

// The rows above the list that never scroll: the heading's, and the
// section's when the lines have sections.
int frozen_rows(const ViewerContent& c) {
  return static_cast<int>(c.heading.size()) + (has_sections(c) ? 1 : 0);
}

int list_top_of(const ViewerContent& c) { return Viewer::kTop + frozen_rows(c); }

// At least one row of lines, whatever the heading and the details take.
int list_height_of(const ViewerContent& c) {
  // With no heading, sections or details this gives 23 - 0 - 4 = 19 rows; with one heading row,
  // sections and three detail rows, 23 - 3 - 6 = 14. A negative detail_rows counts as 0.
  return std::max(1, Viewer::kStatusRow - std::max(c.detail_rows, 0) - list_top_of(c));
}

// Every keystroke a screen can tell apart, to find a key that two commands
// take.
std::vector<ScreenKey> every_key() {
  std::vector<ScreenKey> keys;
  for (int code = 1; code <= 255; ++code) {
    keys.push_back(ScreenKey{code, KeyEvent{KeyEvent::Kind::kChar, code}});
  }
  // Counting from kUp to kBackTab relies on these constants being consecutive; a key constant
  // outside that range would escape check_keys.
  for (int k = KeyEvent::kUp; k <= KeyEvent::kBackTab; ++k) {
    keys.push_back(ScreenKey{0, KeyEvent{KeyEvent::Kind::kNoCode, k}});
  }
  for (int n = 1; n <= 12; ++n) {
    keys.push_back(ScreenKey{0, KeyEvent{KeyEvent::Kind::kFunction, n}});
  }
  return keys;
}

bool takes(const std::vector<Key>& keys, const ScreenKey& key) {
  return std::any_of(keys.begin(), keys.end(), [&](const Key& k) { return k.takes(key); });
}

// The keys' names as F1 lists them: every key, named on the bottom row or
// not.
std::vector<std::string> help_names(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

// The columns the bottom row takes for `commands` and Esc "back", as
// key_row lays them out: each name, a blank and what it does, two blanks
// between.
std::size_t row_width(const std::vector<KeyCommand>& commands) {
  // Starts from the 8 columns of "Esc back". A command named "Enter" that does "open" adds 5 + 1 +
  // 4 + 2 = 12, which makes 20. A command without a name adds nothing, so unname is what makes the
  // row shorter.
  std::size_t width = std::string_view("Esc back").size();
  for (const KeyCommand& c : commands) {
    const std::string name = KeyTable::name_of(c);
    if (name.empty()) continue;
    width += name.size() + (c.does.empty() ? 0 : 1 + c.does.size()) + 2;
  }
  return width;
}

// The command's keys still taken, no longer named on the bottom row.
void unname(KeyCommand& c) {
  for (Key& k : c.keys) k = k.unnamed();
}

}  // namespace

// Keeps a command together with its rows on the F1 list, because one command may need several:
// "find" has three, one for each way its keys act.
struct Viewer::OwnCommand {
  KeyCommand command;
  std::vector<KeyHelp> help;
};

Viewer::Viewer(Shell& sh, ViewerContent content, Leaving leaving)
    : Viewer(sh, std::move(content), leaving, false) {}

// The base class is built before content_, so the two layout functions still read `content` before
// it is moved from. Moving it any earlier would have them measure an empty heading.
Viewer::Viewer(Shell& sh, ViewerContent content, Leaving leaving, bool help)
    : ListScreen(sh, list_top_of(content), list_height_of(content), leaving),
      content_(std::move(content)),
      help_(help) {
  const std::size_t n = content_.lines.size();
  // Whether the lines have sections is kept as constructed: the row of the
  // section's name is one of the rows above the list.
  has_sections_ = has_sections(content_);
  // Reads has_sections_, so it has to come after the line that sets it.
  index_lines();
  list_top_ = list_top_of(content_);
  detail_top_ = kStatusRow - std::max(content_.detail_rows, 0);
  // The handlers made here keep references into content_.commands, so content_ must already hold
  // its final commands.
  std::vector<OwnCommand> own = own_commands();
  std::vector<KeyCommand> commands;
  for (OwnCommand& c : own) {
    help_lines_.insert(help_lines_.end(), c.help.begin(), c.help.end());
    commands.push_back(std::move(c.command));
  }
  // The bottom row names the line commands, F1 and Esc always, and the
  // viewer's own keys from the left as far as it has room: F1 lists every
  // one of them.
  const std::size_t first_own = content_.commands.size();
  // own_commands puts the line commands first and F1 last, and this range lies between the two.
  // With two line commands there are ten in all: index 9 is F1, and names go from index 8 (print)
  // down to 2 at the lowest. The loop stops there even if the row is still too wide.
  const std::size_t last_own = help_ ? commands.size() : commands.size() - 1;
  for (std::size_t i = last_own; i > first_own && row_width(commands) > kWidth;) {
    unname(commands.at(--i));
  }
  // Esc and "m" are not among the commands built above, so their help is added by hand, just as
  // check_keys adds their keys by hand.
  help_lines_.push_back({{"Esc"}, "back to the screen before"});
  help_lines_.push_back({{"m"}, "to the menu"});
  set_commands(commands);
  check_keys(commands);
  std::vector<std::size_t> all(n);
  for (std::size_t i = 0; i < n; ++i) all[i] = i;
  show_lines(std::move(all), 0);
}

// Rebuilds what is derived from the lines and heading, for the constructor and for replace_lines.
// shown_ is not touched, so the caller must follow with show_lines before the old positions are
// used again.
void Viewer::index_lines() {
  const std::size_t n = content_.lines.size();
  folded_.clear();
  folded_names_.clear();
  folded_.reserve(n);
  folded_names_.reserve(n);
  section_of_.assign(n, kNone);
  widest_ = 0;
  std::size_t section = kNone;
  for (std::size_t i = 0; i < n; ++i) {
    const ViewerLine& l = content_.lines.at(i);
    folded_.push_back(folded_text(l.text));
    folded_names_.push_back(trimmed_folded(l.name));
    if (l.section && has_sections_) section = i;
    section_of_.at(i) = section;
    widest_ = std::max(widest_, l.text.size());
  }
  // Headings move sideways together with the lines, so a heading wider than every line still has
  // to be reachable.
  for (const std::string& h : content_.heading) widest_ = std::max(widest_, h.size());
  const std::size_t most = widest_ > static_cast<std::size_t>(kWidth) ? widest_ - kWidth : 0;
  // Shorter new lines could leave the view past their end. With a widest line of 100 and 79
  // columns shown, column_ is at most 21.
  column_ = std::min(column_, most);
  tags_.assign(n, false);
  tag_count_ = 0;
}

void Viewer::replace_lines(std::vector<ViewerLine> lines, std::vector<std::string> heading,
                           std::size_t cursor) {
  // The list's top and height were fixed at construction from the number of heading rows, so
  // another number would shift the drawing against the list. The check comes before any change,
  // and a throw leaves the viewer as it was.
  if (heading.size() != content_.heading.size()) {
    throw std::logic_error("the viewer \"" + content_.title + "\" was given " +
                           std::to_string(heading.size()) + " heading rows for " +
                           std::to_string(content_.heading.size()));
  }
  content_.lines = std::move(lines);
  content_.heading = std::move(heading);
  // Has to run before the loop below, because matches reads folded_, which still describes the old
  // lines until then.
  index_lines();
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < content_.lines.size(); ++i) {
    if (filter_.empty() || matches(i, filter_)) shown.push_back(i);
  }
  if (shown.empty() && !filter_.empty()) {
    filter_.clear();
    typed_filter_.clear();
    for (std::size_t i = 0; i < content_.lines.size(); ++i) shown.push_back(i);
  }
  show_lines(std::move(shown), cursor);
}

// The order here is the order of the bottom row and of F1, and the constructor counts on it: one
// entry for each line command first, F1 at the end.
std::vector<Viewer::OwnCommand> Viewer::own_commands() {
  std::vector<OwnCommand> out;
  for (const LineCommand& c : content_.commands) {
    // `c` is held by reference, so content_.commands must not be changed or reallocated while the
    // viewer lives; replace_lines exchanges only the lines and the heading.
    KeyCommand k{c.keys, c.does, [this, &c](const ScreenKey&) { return act_on_line(c); }};
    KeyHelp h;
    for (const Key& key : c.keys) {
      if (!key.name().empty()) h.keys.push_back(key.name());
    }
    h.does = c.does + " (the line under the cursor)";
    out.push_back({std::move(k), {std::move(h)}});
  }
  // The command keeps the action from cursor_command, but its keys are swapped for unnamed ones,
  // so they work without using room on the bottom row.
  std::vector<Key> moves = cursor_keys(false);
  for (Key& k : moves) k = k.unnamed();
  out.push_back({cursor_command("", false),
                 {{help_names({"\x18", "\x19", "PgUp", "PgDn", "Home", "End"}),
                   "a line, a page, to the first or the last line"}}});
  out.back().command.keys = moves;
  out.push_back(
      {{{Key::named(KeyEvent::kLeft).unnamed(), Key::named(KeyEvent::kRight).unnamed()},
        "",
        [this](const ScreenKey& key) { return move_sideways(key.is(KeyEvent::kLeft) ? -20 : 20); }},
       {{help_names({"\x1b", "\x1a"}), "move the view sideways over long lines"}}});
  // One handler serves all five keys. "/" and "?" ask for a text, and anything else repeats the
  // search; only "N" turns it round, so F7 acts as "n" does.
  out.push_back({{{Key::character('/'), Key::character('?'), Key::character('n'),
                   Key::character('N'), Key::function(7).unnamed()},
                  "find",
                  [this](const ScreenKey& key) {
                    if (key.code == '/' || key.code == '?') return search(key.code == '/');
                    return search_again(key.code != 'N');
                  }},
                 {{help_names({"/", "?"}), "search forward or back for a text typed"},
                  {help_names({"n", "F7"}), "the next match, the same way"},
                  {help_names({"N"}), "the match before, the other way"}}});
  out.push_back({{{Key::character('&')}, "only", [this](const ScreenKey&) { return filter(); }},
                 {{help_names({"&"}), "only the lines holding a text typed; again: all"}}});
  // Only the capital "G" makes an empty answer mean the last line; F5 behaves as "g" does.
  out.push_back(
      {{{Key::character('g'), Key::character('G'), Key::function(5).unnamed()},
        "go",
        [this](const ScreenKey& key) { return go_to(key.code == 'G'); }},
       {{help_names({"g", "G", "F5"}), "go to a line (40), a seniority (#57) or a name"},
        {help_names({"g", "G", "F5", "Enter"}), "the first line (g, F5), the last (G)"}}});
  out.push_back({{{Key::space()}, "tag", [this](const ScreenKey&) { return tag(); }},
                 {{help_names({"Space"}), "tag the line (or untag it) and move on"}}});
  out.push_back({{{Key::letter('p')}, "print", [this](const ScreenKey&) { return print(); }},
                 {{help_names({"p"}), "print the tagged lines, or all lines shown"}}});
  // The viewer that lists the keys leaves F1 out, so it cannot open another one on top of itself.
  if (!help_) {
    out.push_back({{{Key::function(1)}, "keys", [this](const ScreenKey&) { return show_keys(); }},
                   {{help_names({"F1"}), "these keys"}}});
  }
  return out;
}

void Viewer::check_keys(const std::vector<KeyCommand>& commands) const {
  std::vector<std::vector<Key>> all;
  for (const KeyCommand& c : commands) all.push_back(c.keys);
  all.push_back({Key::esc()});
  all.push_back({Key::letter('m')});
  for (const ScreenKey& key : every_key()) {
    int taken = 0;
    // Counts commands, not keys: two keys of the same command may overlap, and only a second
    // command taking the keystroke is a fault.
    for (const std::vector<Key>& keys : all) taken += takes(keys, key) ? 1 : 0;
    if (taken > 1) {
      throw std::logic_error("the viewer \"" + content_.title + "\" has two commands for " +
                             key_name(key));
    }
  }
}

std::vector<Viewer::KeyHelp> Viewer::keys_help() const { return help_lines_; }

std::size_t Viewer::cursor_line() const {
  // The list has a cursor position even with nothing shown, and looking that up in an empty shown_
  // would throw.
  if (shown_.empty()) return kNone;
  return shown_.at(static_cast<std::size_t>(list().cursor()));
}

std::size_t Viewer::first_line() const {
  if (shown_.empty()) return kNone;
  return shown_.at(static_cast<std::size_t>(list().first()));
}

void Viewer::show_lines(std::vector<std::size_t> shown, std::size_t keep_line) {
  shown_ = std::move(shown);
  // The list gets its new length before the cursor is set, so that the position is judged against
  // the new lines and not the old.
  list().resize(static_cast<int>(shown_.size()));
  // The cursor on the line kept, or on the first shown after it.
  const auto at = std::lower_bound(shown_.begin(), shown_.end(), keep_line);
  const std::size_t i =
      at == shown_.end() ? shown_.size() : static_cast<std::size_t>(at - shown_.begin());
  list().set_cursor(static_cast<int>(std::min(i, shown_.empty() ? 0 : shown_.size() - 1)));
}

// An index past the end is ignored without a message. When the filter hides the line, the filter
// is dropped, not merely suspended: "&" then asks for a text again.
void Viewer::go_to_line(std::size_t line) {
  if (line >= content_.lines.size()) return;
  if (!std::binary_search(shown_.begin(), shown_.end(), line)) {
    filter_.clear();
    typed_filter_.clear();
    std::vector<std::size_t> all(content_.lines.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    show_lines(std::move(all), line);
    return;
  }
  const auto at = std::lower_bound(shown_.begin(), shown_.end(), line);
  list().set_cursor(static_cast<int>(at - shown_.begin()));
}

// Drawing.

void Viewer::draw_content() {
  Shell& s = sh();
  s.box(content_.title);
  int row = kTop;
  // The test of column_ against the length is needed because substr throws when it starts past the
  // end, as it would on a short heading with the view moved far right.
  for (const std::string& h : content_.heading) {
    const std::string_view text =
        column_ < h.size() ? std::string_view(h).substr(column_) : std::string_view();
    put_text(s, row++, 1, fit(text, kWidth), kWidth);
  }
  if (has_sections_) {
    std::string text;
    const std::size_t first = first_line();
    // The section row stays blank while the section's own line is the first in view, as its name
    // would otherwise stand twice, one row above the other.
    if (first != kNone && section_of_.at(first) != kNone && section_of_.at(first) != first) {
      const std::string& t = content_.lines.at(section_of_.at(first)).text;
      if (column_ < t.size()) text = t.substr(column_);
    }
    put_text(s, row++, 1, fit(text, kWidth), kWidth, true);
  }
  const ScrollList& l = list();
  for (int r = 0; r < l.height(); ++r) {
    const std::size_t i = static_cast<std::size_t>(l.first() + r);
    if (i >= shown_.size()) {
      s.eb(list_top_ + r);
    } else {
      draw_line(list_top_ + r, shown_.at(i), static_cast<int>(i) == l.cursor());
    }
  }
  for (int r = detail_top_; r < kStatusRow; ++r) s.eb(r);
  const std::size_t line = cursor_line();
  // detail_block wins over detail, and detail over the line's own text. With no line under the
  // cursor, none of them is called.
  if (content_.detail_rows > 0 && line != kNone && content_.detail_block) {
    const std::vector<std::string> rows = content_.detail_block(line);
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(content_.detail_rows);
         ++i) {
      put_text(s, detail_top_ + static_cast<int>(i), 1, fit(rows[i], kWidth), kWidth);
    }
  } else if (content_.detail_rows > 0 && line != kNone) {
    const std::string text = content_.detail ? content_.detail(line) : content_.lines.at(line).text;
    put_lines(s, detail_top_, 1, text, kWidth, content_.detail_rows);
  }
  draw_status();
}

void Viewer::draw_line(int row, std::size_t line, bool cursor) const {
  Shell& s = sh();
  Console& con = s.console();
  const std::string& full = content_.lines.at(line).text;
  const std::string text = fit(
      column_ < full.size() ? std::string_view(full).substr(column_) : std::string_view(), kWidth);
  const RowColours reversed = cursor_colours(s.fgcolor, s.bgcolor);
  const bool tagged_line = tags_.at(line);
  // The row's own colours, and those of a match on it, which are the others.
  auto row_colours = [&] {
    if (cursor) {
      con.set_colors(reversed.fg, reversed.bg);
    } else {
      s.apply_colors();
      if (tagged_line) s.set_foreground(s.hicolor);
    }
  };
  // Matches take the opposite of the row's colours, so they stand out on the cursor's row too,
  // which is itself reversed.
  auto match_colours = [&] {
    if (cursor) {
      s.apply_colors();
    } else {
      con.set_colors(reversed.fg, reversed.bg);
    }
  };
  con.locate(row, 1);
  row_colours();
  con.write(text);
  if (!pattern_.empty()) {
    // Places found in the folded text are used as columns of the original, which holds only while
    // folding keeps each character in its place. With column_ 20, a match of 5 at 18 is clipped to
    // 20 up to 23 and drawn as 3 characters from screen column 1.
    for (std::size_t at : match_starts(folded_.at(line), pattern_)) {
      const std::size_t end = at + pattern_.size();
      const std::size_t from = std::max(at, column_);
      const std::size_t to = std::min(end, column_ + kWidth);
      if (from >= to) continue;
      con.locate(row, static_cast<int>(from - column_) + 1);
      match_colours();
      con.write(std::string_view(text).substr(from - column_, to - from));
    }
  }
  s.apply_colors();
}

std::string Viewer::status_text() const {
  const std::size_t all = content_.lines.size();
  std::string out;
  if (shown_.empty()) {
    out = filtered() ? "no line holds \"" + typed_filter_ + "\"" : "no lines";
  } else {
    const std::size_t first = static_cast<std::size_t>(list().first()) + 1;
    const std::size_t last =
        std::min(shown_.size(), first + static_cast<std::size_t>(list().height()) - 1);
    out = "lines " + std::to_string(first) + "-" + std::to_string(last) + " of " +
          std::to_string(shown_.size());
    if (filtered()) {
      out += " that hold \"" + typed_filter_ + "\" (of " + std::to_string(all) + ")";
    }
  }
  if (tag_count_ > 0) out += ", " + std::to_string(tag_count_) + " tagged";
  if (column_ > 0) {
    out += ", columns " + std::to_string(column_ + 1) + "-" + std::to_string(column_ + kWidth);
  }
  return out;
}

void Viewer::draw_status() const { put_text(sh(), kStatusRow, 1, status_text(), kWidth); }

// The commands.

std::optional<std::string> Viewer::ask_text(const std::string& label, const std::string& start,
                                            const KeyTable& keys) {
  // The screen is drawn while the prompt's key table is in force, and the table is withdrawn
  // straight after, so later draws use the viewer's own keys again.
  use_keys(&keys);
  draw();
  use_keys(nullptr);
  Shell& s = sh();
  s.eb(kMessageRow);
  put_text(s, kMessageRow, 1, label, static_cast<int>(label.size()), true);
  TextField field;
  field.row = kMessageRow;
  field.column = static_cast<int>(label.size()) + 1;
  // The field runs from the label's end to the last column: "Search back for: " has 17 characters,
  // so the field starts at column 18 and is 62 wide.
  field.width = kLastColumn + 1 - field.column;
  field.max_length = 60;
  field.message_row = kStatusRow;
  const FieldResult typed = edit_text(s, field, start);
  // Esc is kept apart from an empty answer because the callers differ on the latter: search
  // repeats the last text, and go_to jumps to an end of the list.
  if (typed.end == FieldEnd::kEsc) return std::nullopt;
  return typed.value;
}

bool Viewer::search(bool forward) {
  static const KeyTable keys({{{Key::enter()}, "search (alone: the last text again)", nullptr},
                              {{Key::esc()}, "cancel", nullptr}});
  const std::optional<std::string> typed =
      ask_text(forward ? "Search forward for: " : "Search back for: ", "", keys);
  if (!typed) return true;
  if (!typed->empty()) {
    typed_pattern_ = *typed;
    pattern_ = folded_text(*typed);
  }
  if (pattern_.empty()) {
    say("No text to search for: type one after / or ?");
    return false;
  }
  // Set even when the old text is used again: after "/" for a text, "?" with Enter alone looks for
  // it backward, and "n" then goes on backward.
  last_forward_ = forward;
  return find(forward, false);
}

bool Viewer::search_again(bool same_way_as_last) {
  if (pattern_.empty()) {
    say("Nothing searched for yet: / and ? search");
    return false;
  }
  // Leaves last_forward_ alone, so "n" after "N" returns to the original direction.
  return find(same_way_as_last ? last_forward_ : !last_forward_, false);
}

// The pattern must be folded already, as the line's side is. An empty pattern matches every line.
bool Viewer::matches(std::size_t line, const std::string& folded_pattern) const {
  return folded_.at(line).find(folded_pattern) != std::string::npos;
}

// Looks through the shown lines only, so found->line is a position in shown_ here, and not a line
// index as in go_to_target_text.
bool Viewer::find(bool forward, bool with_origin) {
  const std::optional<FoundLine> found =
      find_line(shown_.size(), static_cast<std::size_t>(list().cursor()), forward, with_origin,
                [this](std::size_t i) { return matches(shown_.at(i), pattern_); });
  if (!found) {
    say("\"" + typed_pattern_ + "\" is in none of the lines shown");
    return false;
  }
  list().set_cursor(static_cast<int>(found->line));
  if (found->wrapped) say(forward ? "Search wrapped to the top" : "Search wrapped to the bottom");
  return true;
}

bool Viewer::filter() {
  // Taken before shown_ changes, as a line index, so the same line can be found again in the new
  // list.
  const std::size_t keep = cursor_line();
  if (filtered()) {
    filter_.clear();
    typed_filter_.clear();
    std::vector<std::size_t> all(content_.lines.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    show_lines(std::move(all), keep == kNone ? 0 : keep);
    return true;
  }
  static const KeyTable keys({{{Key::enter()}, "only the lines that hold it", nullptr},
                              {{Key::esc()}, "cancel", nullptr}});
  const std::optional<std::string> typed =
      ask_text("Only the lines that hold: ", typed_pattern_, keys);
  if (!typed || typed->empty()) return true;
  const std::string folded = folded_text(*typed);
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < content_.lines.size(); ++i) {
    if (matches(i, folded)) shown.push_back(i);
  }
  // The filter is stored only after a line is known to match, so a failed attempt changes neither
  // the list nor the cursor.
  if (shown.empty()) {
    say("No line holds \"" + *typed + "\": every line stays shown");
    return false;
  }
  filter_ = folded;
  typed_filter_ = *typed;
  show_lines(std::move(shown), keep == kNone ? 0 : keep);
  return true;
}

bool Viewer::go_to(bool to_last) {
  static const KeyTable keys(
      {{{Key::enter()}, "go (alone: the first line, for G the last)", nullptr},
       {{Key::esc()}, "cancel", nullptr}});
  const std::optional<std::string> typed =
      ask_text("Go to a line (40), a seniority (#57) or a name: ", "", keys);
  if (!typed) return true;
  return go_to_target_text(*typed, to_last);
}

// Numbers and names are looked up among all the lines, hidden ones included, while an empty answer
// moves within the shown ones.
bool Viewer::go_to_target_text(const std::string& typed, bool to_last) {
  const GoToTarget t = go_to_target(typed);
  const std::size_t count = content_.lines.size();
  if (count == 0) return false;
  switch (t.kind) {
    case GoToTarget::Kind::kNothing:
      if (shown_.empty()) return false;
      list().set_cursor(to_last ? static_cast<int>(shown_.size()) - 1 : 0);
      return true;
    case GoToTarget::Kind::kLine:
      // Typed numbers are 1-based, so "40" goes to index 39. Zero has to be refused here, since
      // taking 1 from it would wrap round to a huge index.
      if (t.number < 1 || static_cast<std::size_t>(t.number) > count) {
        say("There is no line " + std::to_string(t.number) + ": the lines are 1 to " +
            std::to_string(count));
        return false;
      }
      go_to_line(static_cast<std::size_t>(t.number) - 1);
      return true;
    case GoToTarget::Kind::kNumber:
    case GoToTarget::Kind::kName:
      break;
  }
  const std::size_t origin = cursor_line() == kNone ? 0 : cursor_line();
  const std::optional<FoundLine> found = find_line(count, origin, true, false, [&](std::size_t i) {
    const ViewerLine& l = content_.lines.at(i);
    // A number of 0 marks a line without one, so a typed 0 must not find it.
    if (t.kind == GoToTarget::Kind::kNumber) return l.number != 0 && l.number == t.number;
    return !folded_names_.at(i).empty() && folded_names_.at(i).starts_with(t.name);
  });
  if (!found) {
    say(t.kind == GoToTarget::Kind::kNumber ? "No line is of seniority " + std::to_string(t.number)
                                            : "No line names \"" + typed + "\"");
    return false;
  }
  go_to_line(found->line);
  if (found->wrapped) say("Went on round to the top");
  return true;
}

bool Viewer::tag() {
  const std::size_t line = cursor_line();
  if (line == kNone) return false;
  tags_.at(line) = !tags_.at(line);
  // Reads the tag after it was flipped: set now means one more, clear means one less. The count
  // has to agree with tags_, because print chooses what to print by it.
  tag_count_ = tags_.at(line) ? tag_count_ + 1 : tag_count_ - 1;
  list().set_cursor(list().cursor() + 1);
  return true;
}

bool Viewer::print() {
  std::vector<std::string_view> lines;
  // Tagged lines are printed in line order even where a filter hides them; without tags the shown
  // lines go out. The views point into content_.lines, so the lines must stay in place until
  // print_lines has returned.
  if (tag_count_ > 0) {
    for (std::size_t i = 0; i < content_.lines.size(); ++i) {
      if (tags_.at(i)) lines.emplace_back(content_.lines.at(i).text);
    }
  } else {
    for (std::size_t i : shown_) lines.emplace_back(content_.lines.at(i).text);
  }
  if (lines.empty()) return false;
  const std::string what =
      tag_count_ > 0 ? counted(lines.size(), "tagged line") : counted(lines.size(), "line");
  draw();
  if (!ask_yes_no(sh(), kMessageRow, "Print " + what)) return true;
  print_lines(sh(), content_.title, content_.heading, lines);
  say("Printed " + what);
  return true;
}

bool Viewer::show_keys() {
  ViewerContent c;
  c.title = "Keys: " + content_.title;
  for (const KeyHelp& h : keys_help()) {
    std::string keys;
    for (const std::string& k : h.keys) keys += (keys.empty() ? "" : " ") + k;
    // A blank, 23 columns of key names and another blank make the descriptions line up from column
    // 26.
    c.lines.push_back({" " + fit(keys, 23) + " " + h.does, 0, "", false});
  }
  Viewer help(sh(), std::move(c), Leaving::kKeepsChanges, true);
  help.show();
  return true;
}

bool Viewer::move_sideways(int columns) {
  const std::size_t most = widest_ > static_cast<std::size_t>(kWidth) ? widest_ - kWidth : 0;
  std::size_t next = column_;
  if (columns < 0) {
    // The guard keeps the sum from going below 0, which would wrap round in an unsigned type. With
    // a widest line of 100, the right arrow goes 0, 20, 21 and then returns false; the left arrow
    // goes from 21 to 1 and then to 0.
    next = column_ > static_cast<std::size_t>(-columns) ? column_ + columns : 0;
  } else {
    next = std::min(most, column_ + static_cast<std::size_t>(columns));
  }
  if (next == column_) return false;
  column_ = next;
  return true;
}

bool Viewer::act_on_line(const LineCommand& c) {
  const std::size_t line = cursor_line();
  // The test for kNone comes first, so `act` never gets an index that is not a line. The viewer is
  // left only after `act` has succeeded.
  if (line == kNone || !c.act(line)) return false;
  if (c.leaves) leave();
  return true;
}

}  // namespace crew
