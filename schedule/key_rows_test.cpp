// The list screens' bottom rows: every key a row names does what the row
// says, on the sample workplace. The cases of one screen come together, in
// the row's order, so that their entries joined make the whole row.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "history/author.h"
#include "schedule/schedule_test_rig.h"

namespace crew {
namespace {

// A key of a script: a character, or a key without one.
struct Press {
  // Not explicit, so that a script reads as its keys.
  Press(char c) : ch(c) {}
  Press(KeyEvent::NoCode k) : named(k) {}
  static Press function(int n) {
    Press p(KeyEvent::kOther);
    p.fn = n;
    return p;
  }
  char ch = 0;
  KeyEvent::NoCode named = KeyEvent::kOther;
  int fn = 0;  // a function key
};

constexpr KeyEvent::NoCode kUp = KeyEvent::kUp;
constexpr KeyEvent::NoCode kDown = KeyEvent::kDown;
constexpr KeyEvent::NoCode kPgUp = KeyEvent::kPageUp;
constexpr KeyEvent::NoCode kPgDn = KeyEvent::kPageDown;
constexpr KeyEvent::NoCode kHome = KeyEvent::kHome;
constexpr KeyEvent::NoCode kEnd = KeyEvent::kEnd;

// A row's text after the key: the whole row (its trailing blanks left
// out), or a part of it.
struct Shows {
  int row;
  std::string text;
  bool whole;
};
Shows is(int row, std::string text) { return {row, std::move(text), true}; }
Shows has(int row, std::string text) { return {row, std::move(text), false}; }

struct KeyCase {
  const char* screen;
  // From the menu: the keys that open the screen and make it ready, then the
  // key tried, last.
  std::vector<Press> keys;
  // The row's entry that names the key tried: its name and what it does.
  std::string entry;
  std::vector<Shows> after;
  int cursor = 0;  // the screen row of the cursor afterwards; 0: not looked at
};

// The row of the list's cursor, in the cursor's colours (black on light
// grey, the sample's colours turned round); 0 when there is none.
int cursor_row(const Screen& s) {
  for (int r = 5; r <= 22; ++r) {
    if (s.cell(r, 2).attr == attr_of(0, 7)) return r;
  }
  return 0;
}

TEST(KeyRows, EveryKeyARowNamesDoesWhatTheRowSays) {
  const std::string menu = "Schedule the work force";      // the menu's row 5
  const std::string employee19 = "    14  GARCIA, DIANE";  // 19th by seniority
  const std::string task1 = "   1 Receiving dock";
  const std::string task2 = "   2 Shipping dock";
  const std::string task15 = "  15 New hire orientation";
  const std::string cursor_keys = "\x18\x19 PgUp PgDn";
  const std::string arrows = "\x18\x19";  // PgUp and PgDn taken, not named
  const std::string move = cursor_keys + " move";
  const std::string move_all = cursor_keys + " Home End move";
  const std::string search_ends = "Enter Esc end the search";
  const std::string in_order = "80 employees (at most 500), in seniority order";
  const std::string unchanged = "No changes to save";
  const KeyCase cases[] = {
      // The employees: 80 of them, 18 a page.
      {"employees", {'e', kDown}, arrows, {}, 6},
      {"employees", {'e', kDown, kUp}, arrows, {}, 5},
      {"employees", {'e', kPgDn}, arrows, {has(5, employee19)}, 5},
      {"employees", {'e', kPgDn, kPgDn, kPgUp}, arrows, {has(5, employee19)}, 5},
      {"employees",
       {'e', kPgDn, '\r'},
       "Enter form",
       {has(2, "* EMPLOYEE RECORD "), has(5, "(20)    GARCIA, DIANE")}},
      {"employees", {'e', 'a'}, "a add", {has(2, "* EMPLOYEE RECORD 81 *")}},
      {"employees", {'e', kPgDn, 'r'}, "r remove", {has(24, "Remove GARCIA, DIANE (Y/N) ?")}},
      {"employees", {'e', 'o'}, "o order", {is(23, "80 employees (at most 500), in name order")}},
      {"employees", {'e', '/'}, "/ search", {is(23, "Search:"), has(25, "letters a name")}},
      {"employees", {'e', 's'}, "s save", {is(24, unchanged)}},
      {"employees",
       {'e', kPgDn, 'h'},
       "h history",
       {has(2, "* HISTORY OF 14 GARCIA, DIANE *"), has(7, "EMPLFILE.INF")}},
      {"employees", {'e', '\x1b'}, "Esc back", {has(5, menu)}},
      // The employees' search.
      {"search",
       {'e', '/', 'g', 'a', 'r'},
       "letters a name",
       {is(23, "Search: gar"), has(22, employee19)},
       22},
      {"search",
       {'e', '/', '1', '4'},
       "digits a seniority",
       {is(23, "Search: 14"), has(22, employee19)},
       22},
      {"search", {'e', '/', '1', '4', '\b'}, "Backspace", {is(23, "Search: 1")}},
      {"search",
       {'e', '/', '1', '4', '\r'},
       search_ends,
       {is(23, in_order), has(25, "Enter form"), has(22, employee19)},
       22},
      {"search",
       {'e', '/', '1', '4', '\x1b'},
       search_ends,
       {is(23, in_order), has(25, "Enter form"), has(22, employee19)},
       22},
      // The jobs: 20, 18 a page.
      {"jobs", {'j', kDown}, cursor_keys, {has(6, "   2 U ")}, 6},
      {"jobs", {'j', kDown, kUp}, cursor_keys, {has(5, "   1 S ")}, 5},
      {"jobs", {'j', kPgDn}, cursor_keys, {has(21, "  19 2 ")}, 21},
      {"jobs", {'j', kPgDn, kPgUp}, cursor_keys, {has(5, "   1 S ")}, 5},
      {"jobs", {'j', '\r'}, "Enter form", {has(2, "* JOB 1 *")}},
      {"jobs", {'j', 'a'}, "a add", {has(2, "* JOB 21 *")}},
      {"jobs", {'j', 'a', '\x1b', 'r'}, "r remove the last", {has(24, "Remove job 21 (Y/N) ?")}},
      {"jobs", {'j', 'r'}, "r remove the last", {has(24, "Only the last job can be removed")}},
      {"jobs", {'j', 's'}, "s save", {is(24, unchanged)}},
      {"jobs", {'j', kDown, 'h'}, "h history", {has(2, "* HISTORY OF JOB 2 *")}},
      {"jobs", {'j', '\x1b'}, "Esc back", {has(5, menu)}},
      // The tasks: 15, all on one page.
      {"tasks", {'t', kDown}, cursor_keys, {has(6, task2)}, 6},
      {"tasks", {'t', kDown, kUp}, cursor_keys, {has(5, task1)}, 5},
      {"tasks", {'t', kPgDn}, cursor_keys, {has(19, task15)}, 19},
      {"tasks", {'t', kPgDn, kPgUp}, cursor_keys, {has(5, task1)}, 5},
      {"tasks", {'t', '\r'}, "Enter form", {has(2, "* TASK 1 *")}},
      {"tasks", {'t', 'a'}, "a add", {has(2, "* TASK 16 *")}},
      {"tasks", {'t', 'a', '\x1b', 'r'}, "r remove the last", {has(24, "Remove task 16 ")}},
      {"tasks", {'t', 'r'}, "r remove the last", {has(24, "Only the last task can be removed")}},
      {"tasks", {'t', 's'}, "s save", {is(24, unchanged)}},
      {"tasks", {'t', kDown, 'h'}, "h history", {has(2, "* HISTORY OF TASK 2 *")}},
      {"tasks", {'t', '\x1b'}, "Esc back", {has(5, menu)}},
      // The work force: 16 rows, 15 a page.
      {"work force", {'w', kDown}, move, {has(6, task2)}, 6},
      {"work force", {'w', kDown, kUp}, move, {has(5, task1)}, 5},
      {"work force", {'w', kPgDn}, move, {has(19, task15)}, 19},
      {"work force", {'w', kPgDn, kPgUp}, move, {has(5, task1)}, 5},
      {"work force", {'w', 'a'}, "a add", {has(2, "* ADD A TASK TO THE WORK FORCE *")}},
      {"work force", {'w', 'r'}, "r remove", {has(5, task2), has(22, "Tasks 15 ")}, 5},
      {"work force", {'w', kDown, 'u'}, "u d up/down", {has(5, task2), has(6, task1)}, 5},
      {"work force", {'w', 'd'}, "u d up/down", {has(5, task2), has(6, task1)}, 6},
      {"work force", {'w', 's'}, "s save", {is(24, unchanged)}},
      {"work force", {'w', 'h'}, "h history", {has(2, "* HISTORY OF THE WORK FORCE *")}},
      {"work force", {'w', '\x1b'}, "Esc back", {has(5, menu)}},
      // The history, after the work force's first row removed and saved:
      // entries 1 to 6 the first state of the six files, entry 7 the save,
      // newest first from row 7. Its cursor keys are the viewer's, which the
      // row does not name (HistoryScreenTest moves over the entries).
      {"history",
       {'w', 'r', 's', '\x1b', 'h', '\r'},
       "Enter fields",
       {has(2, "* ENTRY 7 *"), has(7, " work force      tasks")}},
      {"history",
       {'w', 'r', 's', '\x1b', 'h', 'f'},
       "f file",
       {has(4, "File: DEFAULT.INF"), has(4, " 1 entry,")}},
      {"history",
       {'w', 'r', 's', '\x1b', 'h', 'w'},
       "w who",
       {has(4, "Person: " + this_author().login + " ")}},
      {"history",
       {'w', 'r', 's', '\x1b', 'h', 'k'},
       "k key",
       {has(24, "Record (a part of its key, Enter alone for any):")}},
      {"history",
       {'w', 'r', 's', '\x1b', 'h', 'u'},
       "u undo",
       {has(24, "Undo entry 7, its 1 field (Y/N) ?")}},
      {"history",
       {'w', 'r', 's', '\x1b', 'h', '/'},
       "/ ? n N find",
       {has(24, "Search forward for:")}},
      {"history",
       {'w', 'r', 's', '\x1b', 'h', Press::function(1)},
       "F1 keys",
       {has(2, "* Keys: HISTORY *"), has(4, "Enter")}},
      {"history", {'w', 'r', 's', '\x1b', 'h', '\x1b'}, "Esc back", {has(5, menu)}},
      // The results of a run with the answers no and no: 278 lines (the last six
      // say there is no posting yet), the fifth the first employee of the listing.
      {"results",
       {'r', 'n', 'n', kDown, kDown, kDown, kDown, '\r'},
       "Enter why",
       {has(2, "* WHY: BENNETT, MICHAEL *"), has(4, "BENNETT, MICHAEL (seniority 4)")}},
      {"results",
       {'r', 'n', 'n', '/'},
       "/ ? n N find",
       {has(24, "Search forward for:"), has(25, "Enter search")}},
      {"results", {'r', 'n', 'n', '&'}, "& only", {has(24, "Only the lines that hold:")}},
      {"results", {'r', 'n', 'n', 'g'}, "g G go", {has(24, "Go to a line (40), a seniority")}},
      {"results", {'r', 'n', 'n', ' '}, "Space tag", {is(23, "lines 1-17 of 278, 1 tagged")}, 7},
      {"results", {'r', 'n', 'n', 'p'}, "p print", {has(24, "Print 278 lines (Y/N) ?")}},
      {"results",
       {'r', 'n', 'n', Press::function(1)},
       "F1 keys",
       {has(2, "* Keys: RESULTS OF A RUN "), has(4, "Enter")}},
      {"results", {'r', 'n', 'n', '\x1b'}, "Esc back", {has(5, menu)}},
      // The task chooser: the 15 tasks, 15 a page.
      {"chooser", {'w', 'a', kDown}, move_all, {has(6, task2)}, 6},
      {"chooser", {'w', 'a', kDown, kUp}, move_all, {has(5, task1)}, 5},
      {"chooser", {'w', 'a', kPgDn}, move_all, {has(19, task15)}, 19},
      {"chooser", {'w', 'a', kPgDn, kPgUp}, move_all, {has(5, task1)}, 5},
      {"chooser", {'w', 'a', kEnd, kHome}, move_all, {has(5, task1)}, 5},
      {"chooser", {'w', 'a', kEnd}, move_all, {has(19, task15)}, 19},
      {"chooser",
       {'w', 'a', '1', '2'},
       "0-9 task number",
       {is(21, " Task number: 12"), has(16, "  12 Building services")},
       16},
      // Task 1 added after the row under the cursor, the first.
      {"chooser",
       {'w', 'a', '\r'},
       "Enter add",
       {has(2, "* WORK FORCE *"), has(6, task1), has(22, "Tasks 17 ")},
       6},
      {"chooser",
       {'w', 'a', '\x1b'},
       "Esc back",
       {has(2, "* WORK FORCE *"), has(22, "Tasks 16 ")},
       5},
  };
  std::string screen;   // the screen of the cases so far
  std::string entries;  // their entries joined as the row joins them
  std::string last_entry;
  std::string row;  // the row as that screen shows it
  auto whole_row = [&] {
    if (!screen.empty()) {
      EXPECT_EQ(entries, row) << "the cases of the " << screen << " screen";
    }
  };
  for (const KeyCase& c : cases) {
    ScheduleRig rig;
    rig.sample();
    for (const Press& p : c.keys) {
      if (p.fn != 0) {
        rig.keys().function_key(p.fn);
      } else if (p.named != KeyEvent::kOther) {
        rig.keys().key(p.named);
      } else {
        rig.keys().type(std::string(1, p.ch));
      }
    }
    rig.run();
    const std::size_t tried = c.keys.size() - 1;
    const std::string name = std::string(c.screen) + ", " + c.entry + ", key " +
                             std::to_string(tried) + " of the script";
    if (screen != c.screen) {
      whole_row();
      screen = c.screen;
      entries.clear();
      last_entry.clear();
      row = rig.text(tried, 25);
    }
    if (c.entry != last_entry) {
      entries += (entries.empty() ? "" : "  ") + c.entry;
      last_entry = c.entry;
    }
    EXPECT_TRUE(rig.text(tried, 25).find(c.entry) != std::string::npos)
        << name << ": the row before the key is " << rig.text(tried, 25);
    for (const Shows& s : c.after) {
      // A message of two lines begins on the row above the message row.
      const std::string now =
          s.row == 24 && !s.whole ? rig.text(s.row - 1) + " " + rig.text(s.row) : rig.text(s.row);
      EXPECT_TRUE(s.whole ? now == s.text : now.find(s.text) != std::string::npos)
          << name << ": row " << s.row << " is \"" << now << "\", not " << (s.whole ? "" : "with ")
          << "\"" << s.text << "\"";
    }
    if (c.cursor != 0) {
      EXPECT_EQ(cursor_row(rig.screen()), c.cursor) << name;
    }
  }
  whole_row();
}

}  // namespace
}  // namespace crew
