#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "assignment/seniority_assignment.h"
#include "shell/shell.h"

namespace crew {

// The screen of a scheduling run while the employees are scanned: the
// remaining-positions line on row 10, the heading "SCANNING:" and
// "SNRTY JOB SHIFT" on rows 12 and 13, and the progress row 14 showing the
// seniority of the employee examined (from column 29), the job tried (from
// column 35) and the shift tried (from column 40).
//
// A run shows thousands of values a second, far more than a terminal shows
// frames. Each value is only noted as it comes (the job and shift numbers by
// the run itself, in the record that scan_numbers() gives it, without a
// call); the screen is brought up to date when a frame is due and at the end
// of the run, and then holds exactly what writing every value in turn would have left on
// it, the remains of a longer number behind a shorter one included. Whether
// a frame is due is asked at the first employee taken up and then at every
// kEmployeesPerQuestion-th (a clock read each time, and a run takes up
// hundreds of employees within a frame's interval); once a frame is due, the
// screen is composed at every employee and placement until the next question.
class ProgressScreen : public AssignmentObserver {
 public:
  static constexpr int kEmployeesPerQuestion = 8;

  explicit ProgressScreen(Shell& sh) : sh_(sh) {}

  // Clears the screen and draws the remaining-positions line showing
  // `remaining`, the headings and an empty progress row.
  void draw(int remaining);

  // At row 10, column 22: `remaining` in the highlight colour as a number
  // (sign position, digits, a blank), then "JOBS REMAIN TO BE FILLED " in the
  // foreground colour. Each drawing covers the last. REQUIRES: nothing but
  // this screen draws on row 10 after draw().
  void remaining_line(int remaining);

  ScanNumbers* scan_numbers() override { return &shown_; }
  void taken_up(std::int16_t e, const EmployeeRecord& r, const Route& route) override;
  // A job or shift number shown; composed at once when a frame was due at the
  // last employee taken up. The run itself writes into scan_numbers().
  void job_shown(int j) override;
  void shift_shown(int s) override;
  void placed(std::int16_t e, int j, int s, int k, int remaining) override;
  void run_ended() override;

  // Puts on the screen every value noted since it was last brought up to date.
  void compose();

 private:
  // The texts of the screen that a run writes, each at its own place; a text
  // of one kind and length always covers the same cells.
  enum Kind { kSeniority, kRemaining, kWordsText, kKinds, kJob, kShift };
  static constexpr std::size_t kLongest = 15;  // longer texts are written at once
  // The last text of one kind and length noted: which value, and when (in
  // the order of shown_). The job and shift numbers are in shown_.
  struct Noted {
    std::uint32_t order = 0;  // 0: nothing noted since the screen was composed
    int value = 0;
    bool then_locate = false;  // kRemaining: the words were already there
  };

  // Notes a text of `kind` and `length`; false when it is to be written at
  // once (too long to note, or a seniority of another width).
  bool note(Kind kind, std::size_t length, int value, bool then_locate = false);
  void write(Kind kind, std::size_t length, int value, bool then_locate);
  void write_remaining(int remaining, bool words);

  Shell& sh_;
  // The length of the number that the words on row 10 follow; 0: no words.
  std::size_t words_after_ = 0;
  std::array<std::array<Noted, kLongest + 1>, kKinds> noted_{};
  ScanNumbers shown_;
  std::string seniority_;   // the last seniority noted
  bool due_ = true;         // a frame was due when last asked
  int until_question_ = 0;  // employees taken up before whether a frame is due is asked
};

}  // namespace crew
