#include "crewset/workforce_entry.h"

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

// The refusal on the message row, cut to the row's width.
void show_message(Shell& sh, const std::string& text) {
  sh.eb(kMessageRow);
  sh.set_foreground(sh.hicolor);
  sh.console().write(text.substr(0, 79));
  sh.set_foreground(sh.fgcolor);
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
  const double code = round_half_away(numeric_value(line) + 100);
  if (!(code >= 100 && code <= 100 + TaskTable::kMaxTask)) {
    entry.refusal = "Task numbers run from 0 to 100 ... type it again";
    return entry;
  }
  entry.task = static_cast<int>(code) - 100;
  std::string candidate(workforce);
  candidate += task_character(entry.task);
  if (auto fault = workforce_fit_fault(candidate, tasks)) {
    entry.refusal =
        "Task " + std::to_string(entry.task) + " cannot be scheduled: " + fault->where.text();
  }
  return entry;
}

void workforce_entry(CrewsetState& st) {
  Shell& sh = st.sh;
  Console& con = sh.console();
  const EntryLock lock =
      take_entry_lock(sh, data_file_name(DataFile::kForce, sh.defaults, LoaderForm::kCrewset));
  const std::string old_workforce = st.data.workforce;
  con.clear();
  if (!lock.notice.empty()) show_message(sh, lock.notice);
  st.data.workforce.clear();
  int counter = 0;
  for (;;) {
    ++counter;
    for (;;) {
      con.locate(kEntryRow, 1);
      con.write(std::string(kEntryColumns, ' '));
      con.locate(kEntryRow, 1);
      con.write(number_text(counter));
      con.write("? ");
      const int room = kEntryColumns + 1 - con.screen().column();
      const std::string line = sh.devices().keyboard.read_line(static_cast<std::size_t>(room));
      if (is_abandon(line)) {
        st.data.workforce = old_workforce;
        return;
      }
      if (line.empty()) {
        const SaveResult saved =
            lock.runs_only.empty() ? save_workforce(sh, st.data) : SaveResult{};
        if (!lock.runs_only.empty() || !saved.saved()) {
          // Nothing was written: the user is told, and the work force just
          // entered serves this CREWSET's runs until it ends.
          show_message(sh, lock.runs_only.empty() ? saved.message : "Not saved: " + lock.runs_only);
          con.locate(kMessageRow + 1, 1);
          con.write("The work force you entered is used for the runs until CREWSET ends.");
          sh.errtune();
          sh.prompt();
        }
        return;
      }
      const TaskEntry entry = read_task_entry(line, st.data.workforce, st.data.tasktable);
      if (entry.refusal.empty()) {
        st.data.workforce += task_character(entry.task);
        sh.eb(kMessageRow);
        break;
      }
      show_message(sh, entry.refusal);
      sh.errtune();
    }
  }
}

}  // namespace crew
