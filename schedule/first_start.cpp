/*
 * Runs the dialogue shown when a folder has no data files yet, and creates the workplace chosen
 * there. first_start draws the screen once, then waits for a key; one choice goes through
 * write_empty_workplace, the other through the sample's own writer. Both hand back a list of
 * problems, and an empty list lets the menu follow. After a failure, what is now in the folder
 * decides whether the dialogue goes on or the menu takes over with the message.
 */
#include "schedule/first_start.h"

#include <algorithm>
#include <span>

#include "data/file_names.h"
#include "data/force_file.h"
#include "data/job_list_file.h"
#include "data/task_file.h"
#include "platform/fatal_stop.h"
#include "sample/sample.h"
#include "save/save.h"
#include "schedule/problem_words.h"
#include "schedule/workplace_view.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// Below the choices (rows 12 to 15) and above the key row, so a failure can be shown without
// drawing the screen again.
constexpr int kMessageRow = 22;

std::string_view sample_bytes(std::string_view name) {
  for (const sample::SampleFile& f : sample::sample_files()) {
    if (f.name == name) return f.bytes;
  }
  // An unlisted name gives empty bytes, not an error, so callers must pass names the sample has.
  return {};
}

// The folder as the user knows it: the host path of DEFAULT.INF without the
// file's name.
std::string folder_of(Files& files) {
  auto path = files.try_host_path("DEFAULT.INF");
  if (!path) return "";
  const std::size_t end = path->find_last_of("/\\");
  // A separator at the very start is kept: "/DEFAULT.INF" gives "/", not an empty folder.
  return end == std::string::npos ? *path : path->substr(0, end == 0 ? 1 : end);
}

void draw(ScheduleState& st) {
  Shell& sh = st.sh;
  sh.box("WORK FORCE SCHEDULER");
  sh.console().locate(5, 1);
  sh.center("This folder holds no data files yet:");
  std::string folder = screen_form(folder_of(sh.files()));
  // A path longer than the row shows its end, where the folder's own name is.
  if (folder.size() > 77) folder = "..." + folder.substr(folder.size() - 74);
  // At most 77 characters are left here, and 40 - 77 / 2 puts the longest at column 2.
  put_text(sh, 6, std::max(1, 40 - static_cast<int>(folder.size()) / 2), folder, kLastColumn);
  put_text(sh, 8, 3, "SCHEDULE, CREWSET and CREWLIST keep a workplace in six files: DEFAULT.INF,",
           kLastColumn - 2);
  put_text(sh, 9, 3, "JOBLIST.INF, TASK.INF, EMPLOYEE.INF, EMPLFILE.INF and FORCE.INF. Nothing is",
           kLastColumn - 2);
  put_text(sh, 10, 3, "written until you choose one of these:", kLastColumn - 2);
  // The choices as one block, centred as a whole, their keys one above the
  // other.
  const std::string choices[] = {
      "n  A new workplace: no employees or tasks yet, and jobs 1 to 3 reserved",
      "x  The sample workplace: a distribution centre with 80 employees", "",
      "q  QUIT the program altogether"};
  std::size_t widest = 0;
  for (const std::string& c : choices) widest = std::max(widest, c.size());
  sh.console().locate(12, 1);
  for (const std::string& c : choices) {
    if (c.empty()) {
      sh.console().line_end();
    } else {
      // Padding each choice to the widest makes all start in the same column; centred by their own
      // lengths, the keys would not line up.
      sh.center(c + std::string(widest - c.size(), ' '));
    }
  }
  const KeyName keys[] = {{"n", "new empty workplace"}, {"x", "sample workplace"}, {"q", "quit"}};
  key_row(sh, keys);
}

}  // namespace

std::vector<JobEntry> reserved_jobs() {
  return {{1, {"R", "Not scheduled: management", "0.00"}},
          {2, {"R", "Not scheduled: on leave", "0.00"}},
          {3, {"R", "Not scheduled: other duties", "0.00"}}};
}

reading::Problems write_empty_workplace(Files& files) {
  reading::Problems problems;
  for (DataFile f : kDataFiles) {
    // Looks at all six before giving up, so the result has one problem for each file found.
    const std::string_view name = file_name(f);
    if (files.exists(name)) {
      problems.push_back({std::string(name), "", "already there: nothing was written"});
    }
  }
  if (!problems.empty()) return problems;
  // Written in this order: a fault at TASK.INF leaves DEFAULT.INF and JOBLIST.INF behind.
  const NewFileBytes made[] = {
      {"DEFAULT.INF", std::string(sample_bytes("DEFAULT.INF"))},
      {"JOBLIST.INF", job_list_bytes(reserved_jobs())},
      {"TASK.INF", task_file_bytes(TaskTable{})},
      {"EMPLOYEE.INF", std::string(sample_bytes("EMPLOYEE.INF"))},
      {"EMPLFILE.INF", ""},
      {"FORCE.INF", force_file_bytes("")},
  };
  const SaveResult saved = save_new_files(files, made, "made by SCHEDULE's first start");
  // The files were absent in the check above, so this is one that turned up before the save.
  if (saved.outcome == SaveOutcome::kChanged) {
    problems.push_back({saved.dos_name, "", "already there: nothing was written"});
  } else if (saved.fault && !saved.written) {
    problems.push_back(
        {saved.dos_name, "",
         "could not be written: " + fault_message(saved.fault->error, saved.fault->file, "")});
  } else if (!saved.saved()) {
    // A message that names its file itself, on the message row alone.
    problems.push_back({saved.written ? "" : saved.dos_name, "", saved.message});
  }
  return problems;
}

std::optional<ProgramExit> first_start(ScheduleState& st) {
  Shell& sh = st.sh;
  draw(st);
  for (;;) {
    reading::Problems problems;
    // The answer is the key's place in "nxq", counted from 1; q falls to the default.
    switch (sh.menu_key("nxq")) {
      case 1:
        problems = write_empty_workplace(sh.files());
        break;
      case 2:
        problems = sample::write_sample(sh.files()).problems;
        break;
      default:
        return quit_program(sh);
    }
    if (problems.empty()) return std::nullopt;
    // The files written before the fault stay; the menu names what is missing.
    show_message(sh, kMessageRow, problem_words(problems.front()), true);
    // With some files there, a second "n" would be refused, so the menu takes over and the message
    // goes with it. With none, the loop waits for another choice.
    if (has_data_files(sh.files())) {
      st.tell(problem_words(problems.front()), true);
      return std::nullopt;
    }
  }
}

}  // namespace crew
