#include "assignment/progress_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "assignment/scheduling_tables.h"
#include "shell/formulas.h"

namespace crew {

namespace {

constexpr int kRemainingRow = 10;
constexpr int kRemainingColumn = 22;
constexpr std::string_view kWords = "JOBS REMAIN TO BE FILLED ";
constexpr int kProgressRow = 14;
constexpr int kSeniorityColumn = 29;
constexpr int kJobColumn = 35;
constexpr int kShiftColumn = 40;

// Writes n as a number text; those of the job and shift numbers are made
// once, as the progress row shows one for every job and shift tried.
void write_number(Console& con, int n) {
  static const std::array<std::string, SchedulingTables::kMaxJob + 1> texts = [] {
    std::array<std::string, SchedulingTables::kMaxJob + 1> t;
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = number_text(static_cast<long long>(i));
    return t;
  }();
  if (n >= 0 && n <= SchedulingTables::kMaxJob) {
    con.write(texts[static_cast<std::size_t>(n)]);
  } else {
    con.write(number_text(n));
  }
}

}  // namespace

void ProgressScreen::draw(int remaining) {
  Console& con = sh_.console();
  con.clear();
  words_after_ = 0;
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
  const std::string number = number_text(remaining);
  con.locate(kRemainingRow, kRemainingColumn);
  sh_.set_foreground(sh_.hicolor);
  con.write(number);
  sh_.set_foreground(sh_.fgcolor);
  // Behind a number as long as the last one the words are already there: the
  // cursor goes where writing them would leave it.
  if (number.size() == words_after_) {
    con.locate(kRemainingRow, kRemainingColumn + static_cast<int>(number.size() + kWords.size()));
    return;
  }
  con.write(kWords);
  words_after_ = number.size();
}

void ProgressScreen::taken_up(std::int16_t, const EmployeeRecord& r, const Route&) {
  sh_.console().locate(kProgressRow, kSeniorityColumn);
  sh_.console().write(r.seniority);
}

void ProgressScreen::job_shown(int j) {
  sh_.console().locate(kProgressRow, kJobColumn);
  write_number(sh_.console(), j);
}

void ProgressScreen::shift_shown(int s) {
  sh_.console().locate(kProgressRow, kShiftColumn);
  write_number(sh_.console(), s);
}

void ProgressScreen::placed(std::int16_t, int, int, int, int remaining) {
  remaining_line(remaining);
}

}  // namespace crew
