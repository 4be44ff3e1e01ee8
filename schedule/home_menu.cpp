/*
 * Runs the main menu as a loop that ends only with a ProgramExit. A pass reloads the state, gives
 * way to the first start while there are no data files, and otherwise draws the menu and acts on
 * one key. The editing and viewing screens return into the loop, so the next pass draws from state
 * read after them; the two hand-offs and quitting leave it.
 */
#include "schedule/home_menu.h"

#include <string_view>

#include "schedule/check_screen.h"
#include "schedule/defaults_screen.h"
#include "schedule/employee_screen.h"
#include "schedule/first_start.h"
#include "schedule/history_screen.h"
#include "schedule/job_screen.h"
#include "schedule/posting_screen.h"
#include "schedule/results_view.h"
#include "schedule/status_block.h"
#include "schedule/task_screen.h"
#include "schedule/work_force_screen.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

struct MenuItem {
  int row;
  char key;
  std::string_view text;
};

// Rows 5 to 16 are taken without a gap and the status block starts at 17, so one more item means
// moving that block. Its letter must also go into kKeys and the switch in home().
constexpr MenuItem kItems[] = {
    {5, 's', "Schedule the work force"},
    {6, 'p', "Print data file information"},
    {7, 'r', "Results of a run on the screen"},
    {8, 'e', "Employees"},
    {9, 'j', "Jobs"},
    {10, 't', "Tasks"},
    {11, 'w', "Work force"},
    {12, 'd', "Default parameters"},
    {13, 'c', "Check the data files"},
    {14, 'h', "History of the changes"},
    {15, 'b', "Board: post the run and print its roster"},
    {16, 'q', "QUIT the program altogether"},
};
constexpr std::string_view kKeys = "sprejtwdchbq";
constexpr int kStatusTop = 17;
constexpr int kStatusRows = 7;
constexpr int kMessageRow = 24;

}  // namespace

void draw_menu(ScheduleState& st) {
  Shell& sh = st.sh;
  sh.box("WORK FORCE SCHEDULER");
  for (const MenuItem& item : kItems) {
    sh.console().locate(item.row, 1);
    sh.center(item.text);
  }
  const std::vector<StatusLine> lines = status_lines(st.view, kStatusRows, &st.activity);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    put_text(sh, kStatusTop + static_cast<int>(i), 2, lines[i].text, kLastColumn - 1,
             lines[i].alert);
  }
  // Cleared once shown, or later passes would repeat an old message.
  if (!st.notice.empty()) {
    show_message(sh, kMessageRow, st.notice, st.notice_alert);
    st.notice.clear();
  }
  const KeyName keys[] = {{"s p r e j t w d c h b q", "its item"},
                          {"m", "the menu afresh, files read again"}};
  key_row(sh, keys);
}

ProgramExit home(ScheduleState& st) {
  Shell& sh = st.sh;
  for (;;) {
    st.reload();
    if (st.view.no_data_files) {
      // Without an exit the loop starts over, so a fresh reload decides whether the menu can
      // appear yet.
      if (auto end = first_start(st)) return *end;
      continue;
    }
    st.record_outside_changes_once();
    draw_menu(st);
    // menu_key() counts from 1: for 'r' it gives 3, and kKeys[2] is 'r'. Only q is left to the
    // default case, so a letter added to kKeys without its own case would quit the program.
    switch (kKeys[static_cast<std::size_t>(sh.menu_key(kKeys) - 1)]) {
      case 's':
        sh.box("Loading CREWSET . . . please wait");
        return hand_off(sh, "CREWSET", true);
      case 'p':
        sh.box("Loading CREWLIST printing module... please wait");
        return hand_off(sh, "CREWLIST", true);
      case 'r':
        results_screen(st);
        break;
      case 'e':
        employees_screen(st);
        break;
      case 'j':
        jobs_screen(st);
        break;
      case 't':
        tasks_screen(st);
        break;
      case 'w':
        work_force_screen(st);
        break;
      case 'd':
        defaults_screen(st);
        break;
      case 'c':
        check_screen(st);
        break;
      case 'h':
        history_screen(st);
        break;
      case 'b':
        posting_screen(st);
        break;
      default:
        return quit_program(sh);
    }
  }
}

}  // namespace crew
