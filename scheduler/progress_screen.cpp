/*
 * Shows how far a scheduling run has come. draw lays out the whole screen, and the other methods
 * then overwrite single fields in place as an employee is taken up, a job or shift is shown and a
 * position is filled. draw must come first, since they write no column headings.
 */
#include "scheduler/progress_screen.h"

#include "shell/formulas.h"

namespace crew {

namespace {

constexpr int kRemainingRow = 10;
constexpr int kProgressRow = 14;
// Values start at columns 29, 35 and 40; the headings above them start at 30, 36 and 40.
constexpr int kSeniorityColumn = 29;
constexpr int kJobColumn = 35;
constexpr int kShiftColumn = 40;

}  // namespace

void ProgressScreen::draw(int remaining) {
  Console& con = sh_.console();
  con.clear();
  remaining_line(remaining);
  con.locate(12, 33);
  sh_.set_foreground(sh_.hicolor);
  con.write("SCANNING:");
  sh_.set_foreground(sh_.fgcolor);
  con.locate(13, 30);
  con.write("SNRTY JOB SHIFT");
  sh_.eb(kProgressRow);
}

void ProgressScreen::remaining_line(int remaining) {
  Console& con = sh_.console();
  con.locate(kRemainingRow, 22);
  sh_.set_foreground(sh_.hicolor);
  con.write(number_text(remaining));
  sh_.set_foreground(sh_.fgcolor);
  con.write("JOBS REMAIN TO BE FILLED ");
}

void ProgressScreen::taken_up(std::int16_t, const EmployeeRecord& r, const Route&) {
  sh_.console().locate(kProgressRow, kSeniorityColumn);
  sh_.console().write(r.seniority);
}

void ProgressScreen::job_shown(int j) {
  sh_.console().locate(kProgressRow, kJobColumn);
  sh_.console().write(number_text(j));
}

void ProgressScreen::shift_shown(int s) {
  sh_.console().locate(kProgressRow, kShiftColumn);
  sh_.console().write(number_text(s));
}

// Only the remaining count is used here.
void ProgressScreen::placed(std::int16_t, int, int, int, int remaining) {
  remaining_line(remaining);
}

}  // namespace crew
