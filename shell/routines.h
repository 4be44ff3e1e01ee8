#pragma once

#include "platform/speaker.h"
#include "shell/shell.h"

namespace crew {

// The library routines of the shell. Each is entered through callsub() and
// works on the shell's shared variables.

// "box": clears the screen and frames " * subtext * " on rows 1 to 3, centred;
// the cursor is left at row 4, column 1.
void routine_box(Shell& sh);
// "center": writes `subtext` centred on the current row, its first character
// in `hicolor`, the rest in `fgcolor`, then a line end.
void routine_center(Shell& sh);
// "eb": blanks columns 1 to 79 of row `toprow`; cursor to (`toprow`, 1).
void routine_eb(Shell& sh);
// "prompt": the any-key prompt on row 25 (columns 20 to 50), then "inkey".
void routine_prompt(Shell& sh);
// "inkey": discards type-ahead unless allowed, beeps when sound is on, waits
// for one key; `keyhit` = lowchar of it; "m" abandons for the main menu.
void routine_inkey(Shell& sh);
// "pr": `choice` = the 1-based position of `keyhit` in `keychoices`, or 0.
void routine_pr(Shell& sh);
// "y/n": writes " (", "Y/N" blinking in `hicolor`, ") ?" in `fgcolor`.
void routine_yn(Shell& sh);
// "errtune": the program's error tune, when sound is on.
void routine_errtune(Shell& sh);
// "delay": waits for `delaysecs` changes of the clock's second.
void routine_delay(Shell& sh);
// "prtsetup": the 16 printer set-up bytes, no line end.
void routine_prtsetup(Shell& sh);
// "prtdate": the five-line date heading.
void routine_prtdate(Shell& sh);

// The beep: 800 Hz for four ticks of the 18.2 Hz clock.
Tone beep_tone();
// The notes of the error tune of a program.
std::vector<Tone> error_tune(ProgramKind program);
// How long a tune lasts, its silences included, in seconds.
double tune_seconds(const std::vector<Tone>& tune);

// "hh:mm:ss" and "mm-dd-yyyy" of a clock reading.
std::string time_text(const DateTime& t);
std::string date_text(const DateTime& t);

}  // namespace crew
