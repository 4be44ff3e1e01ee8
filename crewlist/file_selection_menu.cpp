/*
 * Draws the menu, waits for one of its keys, sends the set-up bytes and branches on the key.
 * Report keys leave the switch by break, share one ending and loop back to the menu. The other
 * keys return from inside the switch, so no form feed follows them, and an exception from a report
 * skips the ending too.
 */
#include "crewlist/file_selection_menu.h"

#include <string_view>

#include "reports/defaults_report.h"
#include "reports/employee_lists.h"
#include "reports/job_list.h"
#include "reports/task_list.h"
#include "reports/work_force_report.h"

namespace crew {

namespace {

struct MenuItem {
  int row;
  std::string_view text;
};

// Row 11 has no entry, which leaves a blank line between the reports and the ways out.
constexpr MenuItem kItems[] = {
    {5, "Job listings"},
    {6, "Task listings"},
    {7, "Default parameters"},
    {8, "Work force (current tasks)"},
    {9, "Complete employee information"},
    {10, "Limited employee information"},
    {12, "Schedule the workforce"},
    {13, "QUIT this program altogether"},
    {14, "Return to main SCHEDULER program"},
};

// Initialize the printer, line spacing of 1/8 inch, skip over the
// perforation by 6 lines.
constexpr char kPrinterSetup[] = {27, '@', 27, '0', 27, 'N', 6};
// Form feed, then initialize the printer.
constexpr char kReportEnd[] = {12, 27, '@'};

void draw_menu(Shell& sh) {
  sh.box("SELECT FILE TO BE PRINTED");
  for (const MenuItem& item : kItems) {
    sh.console().locate(item.row, 1);
    sh.center(item.text);
  }
}

void end_report(Shell& sh) {
  // The array has no terminating zero, so its length has to be passed.
  sh.printer().send(std::string_view(kReportEnd, sizeof kReportEnd));
  sh.end_print_job();
}

}  // namespace

ProgramExit file_selection_menu(CrewlistState& st) {
  Shell& sh = st.sh;
  for (;;) {
    // Every file of a report is closed when the report's routine returns.
    draw_menu(sh);
    const int choice = sh.menu_key(kFileSelectionKeys);
    // Sent before the branch, so "q", "r" and "s" put these seven bytes on the printer too.
    sh.printer().send(std::string_view(kPrinterSetup, sizeof kPrinterSetup));
    // The choice counts from 1: "t" gives 4, which is index 3 of "cljtwdrsq".
    switch (kFileSelectionKeys[static_cast<std::size_t>(choice - 1)]) {
      case 'c':
        complete_employee_list(st);
        break;
      case 'l':
        custom_employee_list(st);
        break;
      case 'j':
        job_list(st);
        break;
      case 't':
        task_list(st);
        break;
      case 'w':
        work_force_report(st);
        break;
      case 'd':
        defaults_report(st);
        break;
      case 'r':
        sh.box("Returning to main SCHEDULER program . . .");
        return hand_off(sh, "SCHEDULE", true);
      case 's':
        sh.box("Loading CREWSET . . . please wait");
        return hand_off(sh, "CREWSET", true);
      default:  // 'q'
        return quit_program(sh);
    }
    end_report(sh);
  }
}

}  // namespace crew
