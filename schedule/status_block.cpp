/*
 * Turns a loaded workplace into the text lines of the menu's status block. status_lines appends
 * them in a fixed order, from the counts of employees, jobs and tasks down to the printouts, and
 * that order is also their priority, since whatever passes `rows` is cut from the end. A part that
 * could not be loaded becomes a question mark or loses its line, so the rest still shows. No state
 * is kept between calls: the texts come from the view, the activity and the clock.
 */
#include "schedule/status_block.h"

#include "platform/dos_name.h"
#include "platform/posix/process_facts.h"
#include "platform/printer_sink.h"
#include "schedule/task_facts.h"
#include "schedule/work_force_edit.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// The first stop of a program's start-up in `file`.
const DataFault* first_stop(const reading::ProgramLoad& load, DataFile file) {
  // Matches on the last component of the fault's path, so the folder the file was read from does
  // not matter. The pointer returned points into `load` and lives no longer than it does.
  for (const reading::LoadStop& s : load.stops) {
    const DosName name = parse_dos_name(s.fault.file_at_fault());
    if (!name.components.empty() && data_file_named(name.components.back()) == file) {
      return &s.fault;
    }
  }
  return nullptr;
}

// A table that was not loaded gives "? jobs", which keeps it apart from a loaded table that is
// empty.
std::string count_of(const auto& table, const char* one) {
  return table ? counted(table->size(), one) : std::string("? ") + one + "s";
}

// Who holds which file, and a damaged history.
void held_lines(const WorkplaceActivity& activity, std::vector<StatusLine>& lines) {
  const std::int64_t now = seconds_now();
  const std::vector<WorkplaceActivity::Held>& held = activity.held();
  for (std::size_t i = 0; i < held.size(); ++i) {
    const WorkplaceActivity::Held& h = held[i];
    const std::string file(file_name(h.file));
    // Two held files get a line each. With three or more, the second line stands for all the rest:
    // four held files give one full line and "... and 3 more files".
    if (i == 1 && held.size() > 2) {
      lines.push_back({"... and " + counted(held.size() - 1, "more file") +
                       " held by other programs: opening one says by whom"});
      break;
    }
    std::string text;
    if (h.stale) {
      text = file + ": the lock an ended program of " + h.holder.author.login +
             " left; opening the file takes it over";
    } else {
      text = screen_form(holder_text(file, h.holder, now));
      // The time it has been held goes first when the line is too long.
      if (text.size() > kStatusWidth && text.back() == ')') text.erase(text.rfind(" ("));
    }
    lines.push_back({text});
  }
  if (const std::string damage = activity.damage(); !damage.empty()) {
    lines.push_back({screen_form("The history is damaged at " + damage), true});
  }
}

}  // namespace

std::vector<StatusLine> status_lines(const WorkplaceView& view, int rows,
                                     const WorkplaceActivity* activity) {
  const reading::Workplace& w = view.both;
  std::vector<StatusLine> lines;
  const std::string employees =
      w.records ? counted(static_cast<std::size_t>(w.record_count), "employee") : "? employees";
  lines.push_back({"Workplace: " + employees + ", " + count_of(w.jobs, "job") + ", " +
                   count_of(w.tasks, "task")});

  // A work force that is loaded but empty gets the hint. One that could not be loaded gets no line
  // here.
  if (w.workforce && w.workforce->empty()) {
    lines.push_back({"No work force yet: press w to make one", true});
  } else if (w.workforce) {
    const std::string tasks = counted(w.workforce->size(), "task");
    if (view.crewlist.tasktable) {
      // Without a job list the positions can still be counted, so an empty table stands in for the
      // prices.
      const JobTable jobs = view.crewlist.jobtable.value_or(JobTable{});
      const WorkForceEdit summed(*w.workforce, *view.crewlist.tasktable, jobs);
      lines.push_back({"Work force: " + tasks + ", " +
                       counted(static_cast<std::size_t>(summed.positions()), "position") + ", " +
                       money_text(summed.cost()) + " an hour"});
      std::string shifts = "Positions by shift:";
      // The counts are indexed by shift number, so slot 0 is passed over.
      for (int s = 1; s <= 4; ++s) {
        shifts += " " + shift_word(s) + " " +
                  std::to_string(summed.positions_by_shift()[static_cast<std::size_t>(s)]) +
                  (s < 4 ? "," : "");
      }
      lines.push_back({shifts});
    } else {
      lines.push_back({"Work force: " + tasks});
    }
  }

  if (activity) held_lines(*activity, lines);

  // The files the programs stop on, one line each, as many as the rows allow
  // with the findings' line below them.
  std::vector<std::string> stops;
  for (DataFile f : kDataFiles) {
    const DataFault* set = first_stop(view.crewset, f);
    const DataFault* list = first_stop(view.crewlist, f);
    if (!set && !list) continue;
    const char* who = set && list ? "CREWSET and CREWLIST stop"
                      : set       ? "CREWSET stops"
                                  : "CREWLIST stops";
    // When both programs stop on the file, only CREWSET's error is quoted, though both are named.
    stops.push_back(std::string(file_name(f)) + ": \"" + (set ? set : list)->error + "\", " + who +
                    " - press c");
  }
  // One row is held back for the findings' line. With 10 rows and 5 lines so far, room is 4: six
  // stops show as three lines and "... and 3 more files", while four stops all fit.
  const int room = rows - static_cast<int>(lines.size()) - 1;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (static_cast<int>(i) + 1 == room && stops.size() > i + 1) {
      lines.push_back({"... and " + std::to_string(stops.size() - i) +
                           " more files the programs stop on: press c to see why",
                       true});
      break;
    }
    lines.push_back({stops[i], true});
  }

  // The faults in view.both count among the findings, so this leaves those beyond them. Both sizes
  // are unsigned: findings must never be the shorter list.
  const std::size_t more = view.findings.size() - view.both.faults.size();
  if (view.findings.empty()) {
    lines.push_back({"The check finds no problems."});
  } else if (!stops.empty()) {
    if (more > 0) lines.push_back({"The check has " + counted(more, "more finding") + ": press c"});
  } else {
    lines.push_back(
        {"The check has " + counted(view.findings.size(), "finding") + " to look at: press c"});
  }
  if (!view.printouts.empty() && static_cast<int>(lines.size()) < rows) {
    // As many of the newest as the line holds.
    std::string newest =
        std::string(view.printouts.size() == 1 ? "Newest printout" : "Newest printouts") + " in " +
        kDefaultPrintoutFolder + ": " + view.printouts.front();
    for (std::size_t i = 1; i < view.printouts.size(); ++i) {
      const std::string longer = newest + ", " + view.printouts[i];
      // Stops at the first name that does not fit, even if a shorter one follows, so the names
      // shown are an unbroken run from the front of the list.
      if (longer.size() > kStatusWidth) break;
      newest = longer;
    }
    // A first name too long for the line drops the whole line, as nothing here shortens it.
    if (newest.size() <= kStatusWidth) lines.push_back({newest});
  }
  if (static_cast<int>(lines.size()) > rows) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

}  // namespace crew
