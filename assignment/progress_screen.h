#pragma once

#include <cstdint>

#include "assignment/seniority_assignment.h"
#include "shell/shell.h"

namespace crew {

// The screen of a scheduling run while the employees are scanned: the
// remaining-positions line on row 10, the heading "SCANNING:" and
// "SNRTY JOB SHIFT" on rows 12 and 13, and the progress row 14 showing the
// seniority of the employee examined (from column 29), the job tried (from
// column 35) and the shift tried (from column 40).
class ProgressScreen : public AssignmentObserver {
 public:
  explicit ProgressScreen(Shell& sh) : sh_(sh) {}

  // Clears the screen and draws the remaining-positions line showing
  // `remaining`, the headings and an empty progress row.
  void draw(int remaining);

  // At row 10, column 22: `remaining` in the highlight colour as a number
  // (sign position, digits, a blank), then "JOBS REMAIN TO BE FILLED " in the
  // foreground colour. Each drawing covers the last. REQUIRES: nothing but
  // this screen draws on row 10 after draw().
  void remaining_line(int remaining);

  void taken_up(std::int16_t e, const EmployeeRecord& r, const Route& route) override;
  void job_shown(int j) override;
  void shift_shown(int s) override;
  void placed(std::int16_t e, int j, int s, int k, int remaining) override;

 private:
  Shell& sh_;
  // The length of the number that the words on row 10 follow; 0: no words.
  std::size_t words_after_ = 0;
};

}  // namespace crew
