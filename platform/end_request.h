#pragma once

namespace crew {

// A request to end the program, brought by a signal (SIGINT, SIGTERM,
// SIGHUP). The signal handler only notes it; every wait of the programs (for
// a key, a delay, the printer) looks at it at least every few hundredths of a
// second and ends the program through the standard error stop
// "Interrupted", so that destructors run, files are closed whole and the
// terminal is given back.

// Notes the request; async-signal-safe. The first signal noted stays.
void note_end_request(int sig) noexcept;

// The signal that asked the program to end; 0 when none came.
int end_request() noexcept;

// Forgets a request noted before (a fresh start of the signal handlers).
void forget_end_request() noexcept;

// Ends the program through the standard error stop "Interrupted" when an
// end was requested; `file` and `where` say what was being waited for.
void act_on_end_request(const char* file = "", const char* where = "");

}  // namespace crew
