/*
 * Reads a work force task by task and keeps it in the shared state as a string with one character
 * per task. The entry lock is obtained first and decides whether the finished list may be saved.
 * Each line is checked by read_task_entry; a refusal is shown and the same number asked again,
 * while an accepted task is appended. An empty line ends the list and "m" restores the former one.
 */
#include "crewset/workforce_entry.h"

#include <algorithm>
#include <string_view>

#include "crewset/entry_lock.h"
#include "data/force_file.h"
#include "data/numeric.h"
#include "data/work_force.h"
#include "shell/data_routines.h"
#include "shell/formulas.h"

namespace crew {

namespace {

constexpr int kEntryRow = 5;
constexpr int kEntryColumns = 40;  // columns 1 to 40 of the entry row are the entry's
constexpr int kMessageRow = 7;

bool is_abandon(std::string_view line) { return line == "m" || line == "M"; }

// A refusal on the message row; one longer than the row goes on, broken at
// a blank, on the row below. Returns the row after it.
int show_message(Shell& sh, const std::string& text) {
  sh.eb(kMessageRow);
  sh.eb(kMessageRow + 1);
  std::string_view rest = text;
  sh.set_foreground(sh.hicolor);
  int row = kMessageRow;
  for (; row <= kMessageRow + 1 && !rest.empty(); ++row) {
    std::size_t take = rest.size();
    if (take > 79) {
      // Looks at 80 characters, one more than fits, so that a blank right after a full
      // 79-character row counts as a break. Without a usable blank the text is cut at 79.
      const std::size_t blank = rest.substr(0, 80).find_last_of(' ');
      take = blank == std::string_view::npos || blank == 0 ? 79 : blank;
    }
    sh.console().locate(row, 1);
    sh.console().write(std::string(rest.substr(0, std::min<std::size_t>(take, 79))));
    rest.remove_prefix(take);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  sh.set_foreground(sh.fgcolor);
  // One row of text gives 8, two give 9; text beyond the second row is dropped.
  return row;
}

}  // namespace

TaskEntry read_task_entry(std::string_view line, std::string_view workforce,
                          const TaskTable& tasks) {
  TaskEntry entry;
  if (workforce.size() >= kMaxWorkForce) {
    entry.refusal = "A work force holds at most " + std::to_string(kMaxWorkForce) +
                    " tasks ... press Enter to end the list";
    return entry;
  }
  // Rounding happens after 100 is added, so halves near zero go upward: 2.5 becomes 103 and task
  // 3, -0.5 becomes 100 and task 0, while -0.6 becomes 99 and is refused.
  const double code = round_half_away(numeric_value(line) + 100);
  // Written as a negated range so that a NaN is refused too, and tested before the cast to int.
  if (!(code >= 100 && code <= 100 + TaskTable::kMaxTask)) {
    entry.refusal = "Task numbers run from 0 to 100 ... type it again";
    return entry;
  }
  entry.task = static_cast<int>(code) - 100;
  std::string candidate(workforce);
  candidate += task_character(entry.task);
  // The whole list with the new task is tested, since a task may fit alone but not after those
  // already entered.
  if (auto fault = workforce_fit_fault(candidate, tasks)) {
    entry.refusal =
        "Task " + std::to_string(entry.task) + " cannot be scheduled: " + fault->where.text();
  }
  return entry;
}

void workforce_entry(CrewsetState& st) {
  Shell& sh = st.sh;
  Console& con = sh.console();
  // Lives until the function returns, so the lock is still held during the save and is given back
  // on every way out.
  const EntryLock lock =
      take_entry_lock(sh, data_file_name(DataFile::kForce, sh.defaults, LoaderForm::kCrewset));
  const std::string old_workforce = st.data.workforce;
  con.clear();
  if (!lock.notice.empty()) show_message(sh, lock.notice);
  st.data.workforce.clear();
  int counter = 0;
  for (;;) {
    // Advances only after an accepted task; a refusal stays in the inner loop with the same
    // number.
    ++counter;
    for (;;) {
      con.locate(kEntryRow, 1);
      con.write(std::string(kEntryColumns, ' '));
      con.locate(kEntryRow, 1);
      con.write(number_text(counter));
      con.write("? ");
      // Limits the input to the entry's columns: " 1 ? " fills five, the cursor stands in column
      // 6, and 41 - 6 leaves 35 characters.
      const int room = kEntryColumns + 1 - con.screen().column();
      const std::string line = sh.devices().keyboard.read_line(static_cast<std::size_t>(room));
      if (is_abandon(line)) {
        // The file needs no undoing, because saving happens only at the empty line.
        st.data.workforce = old_workforce;
        return;
      }
      if (line.empty()) {
        // A runs-only entry never reaches the save; the empty SaveResult merely fills the place.
        const SaveResult saved =
            lock.runs_only.empty() ? save_workforce(sh, st.data) : SaveResult{};
        if (!lock.runs_only.empty() || !saved.saved()) {
          // Nothing was written: the user is told, and the work force just
          // entered serves this CREWSET's runs until it ends.
          con.locate(show_message(sh, lock.runs_only.empty() ? saved.message
                                                             : "Not saved: " + lock.runs_only),
                     1);
          con.write("The work force you entered is used for the runs until CREWSET ends.");
          sh.errtune();
          sh.prompt();
        }
        return;
      }
      const TaskEntry entry = read_task_entry(line, st.data.workforce, st.data.tasktable);
      if (entry.refusal.empty()) {
        st.data.workforce += task_character(entry.task);
        // Removes an earlier refusal or the takeover notice once a task is accepted.
        sh.eb(kMessageRow);
        sh.eb(kMessageRow + 1);
        break;
      }
      show_message(sh, entry.refusal);
      sh.errtune();
    }
  }
}

}  // namespace crew
